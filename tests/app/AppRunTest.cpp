// The executable's runs: the stage option, script files that are not scripts, signals, the
// frames a headless script rasterises, and the monkey.
#include <SDL2/SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "TempDir.h"
#include "TestSupport.h"
#include "app/BoardDevOption.h"
#include "app/Monkey.h"
#include "app/QuitSignals.h"
#include "app/ScriptRun.h"
#include "app/VersionText.h"
#include "platform/storage/DataCipher.h"
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIDrawer.h"

namespace {

namespace fs = std::filesystem;
using firelane::ParseStageOption;

// Pairs one spelling of the stage option with the number it must give. A file name maps to pack *
// 100 + stage - 1, so Stage_01_06 gives 100 + 5 = 105 and Stage_08_25 gives 800 + 24 = 824.
struct StageCase {
  const char* text;
  int stageNum;  // -1: refused
};

TEST(StageOption, AcceptsExactNumbersAndFileNamesOnly) {
  const StageCase cases[] = {
      {"105", 105},           {"100", 100},          {"824", 824},          {"Stage_01_06", 105},
      {"Stage_08_25", 824},   {"Stage_01_100", 199}, {"Stage_12_01", 1200},
      // Overflow, signs, spaces, other spellings and trailing text.
      {"Stage_30000000_1", -1}, {"Stage_+1_+6", -1}, {"Stage_-1_6", -1},   {"Stage_1_6", -1},
      {"Stage_01_006", -1},   {"Stage_001_06", -1},  {"Stage_01_06 ", -1},  {" Stage_01_06", -1},
      {"Stage_01_06x", -1},   {"Stage_01_00", -1},   {"Stage_00_01", -1},   {"Stage_01_101", -1},
      {"Stage_01", -1},       {"Stage__06", -1},     {"Stage_01_", -1},     {"stage_01_06", -1},
      {"../Stage_01_06", -1}, {"Stage_01_06/..", -1}, {"+105", -1},         {"-105", -1},
      {"99", -1},             {"1234567", -1},       {"", -1},              {"10 5", -1},
      {"0x69", -1},
  };
  for (const auto& c : cases) {
    // Starts at -7, which no row expects, so a parser that returns true without setting the number
    // fails the comparison below.
    int stageNum = -7;
    std::string fileName;
    const bool ok = ParseStageOption(c.text, stageNum, fileName);
    EXPECT_EQ(ok, c.stageNum >= 0) << '"' << c.text << '"';
    // The second condition keeps a wrongly accepted text to one failure, since there is no number
    // to compare it with.
    if (ok && c.stageNum >= 0) {
      EXPECT_EQ(stageNum, c.stageNum) << c.text;
      // rfind from position 0 is a prefix test. It holds for plain numbers too: "105" must also
      // come back with a file name.
      EXPECT_EQ(fileName.rfind("Stage_", 0), 0u) << c.text;
    }
  }
}

// Gives each test a folder of its own and a quiet log, and undoes the process-wide state that a
// run can leave behind.
class ScriptFiles : public ::testing::Test {
 protected:
  ScriptFiles() {
    engine::Log::SetConsoleEnabled(false);
  }
  ~ScriptFiles() override {
    engine::Log::SetConsoleEnabled(true);
    // The quit state belongs to the application class, not to one run, so a test that ended by
    // quitting would otherwise hand it to the next.
    engine::Application::ResetQuit();
  }
  testsupport::TempDir tmp{"app"};
  // Initialised from tmp, so it must stay declared after it.
  fs::path folder = tmp.path();
};

// Each of these once hung or grew without bound (reading /dev/zero whole, a FIFO waiting for
// a writer) or aborted (a folder's size taken as a file's); now each is refused at once.
TEST_F(ScriptFiles, NonRegularOrHugeFilesAreRefusedBeforeAnyFrame) {
  // Opening a FIFO for reading blocks until a writer appears, and here none ever does, so the
  // refusal has to come before a plain open.
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  fs::create_directory(folder / "dir");
  {
    // The inner block closes the stream, so the whole file is on disk before the runs below look
    // at its size.
    std::ofstream big(folder / "big.txt");
    const std::string line = "wait 0.01\n";
    // 5 << 20 is 5242880 bytes; at 10 bytes a line that is 524288 lines. Each line is an ordinary
    // wait command, so the size is what gets the file refused.
    for (int i = 0; i < (5 << 20) / int(line.size()); ++i) big << line;
  }
  for (const fs::path& p : {fs::path("/dev/zero"), folder / "fifo", folder / "dir", folder / "big.txt",
                           folder / "missing.txt"}) {
    firelane::RunOptions o;
    o.scriptPath = p.string();
    int built = 0;
    // The build callback would run once the engine exists, so a count of 0 shows that the refusal
    // came before any scene was made.
    EXPECT_EQ(firelane::RunScript(o, [&](engine::Engine&) { ++built; }, false), 2) << p;
    EXPECT_EQ(built, 0) << p;
  }
}

// Counts the frames that reach the software renderer: overlays are drawn only on a raster.
struct RasterCount {
  RasterCount() {
    // The overlay captures this, so the object must stay where it was built and must remove the
    // overlay before it goes.
    id = engine::UIDrawer::AddOverlay([this](engine::DrawList&) { ++frames; });
  }
  ~RasterCount() { engine::UIDrawer::RemoveOverlay(id); }
  int id = 0, frames = 0;
};

// Writes to an int owned by the test, because the component goes away with its scene. The pointer
// must be set before the first Update, which dereferences it unchecked.
struct FrameCounter : engine::Component {
  int* frames = nullptr;
  void Update() override { ++*frames; }
};

TEST_F(ScriptFiles, HeadlessScriptRasterisesOnlyTheFramesItSaves) {
  const fs::path script = folder / "two_shots.txt";
  std::ofstream(script) << "frames 30\nscreenshot " << (folder / "a.png").string() << "\nframes 30\nscreenshot "
                        << (folder / "b.png").string() << "\n";
  firelane::RunOptions o;
  o.scriptPath = script.string();
  o.width = 108;
  o.height = 192;
  // Has to exist before the run starts, or the first raster would go uncounted.
  RasterCount raster;
  int updates = 0;
  ASSERT_EQ(firelane::RunScript(o,
                                [&](engine::Engine& e) {
                                  e.scene().CreateNode("count")->AddComponent<FrameCounter>()->frames = &updates;
                                },
                                false),
            0);
  // The two "frames 30" lines alone make 60, so the strict comparison also asks for frames spent
  // on the screenshots.
  EXPECT_GT(updates, 60);
  EXPECT_EQ(raster.frames, 2) << "one raster per screenshot, none for the other frames";
  EXPECT_TRUE(fs::exists(folder / "a.png"));
  EXPECT_TRUE(fs::exists(folder / "b.png"));
}

// `resize` gives the headless surface a new size at that point: the screen the scene reads and
// the pictures saved after it.
TEST_F(ScriptFiles, ResizeChangesTheHeadlessSurfaceWhereTheScriptSaysSo) {
  const fs::path script = folder / "resize.txt";
  std::ofstream(script) << "screenshot " << (folder / "a.png").string() << "\nresize 120 260\nscreenshot "
                        << (folder / "b.png").string() << "\n";
  firelane::RunOptions o;
  o.scriptPath = script.string();
  o.width = 108;
  o.height = 192;
  // An empty build function is passed: the sizes can be checked without anything in the scene.
  ASSERT_EQ(firelane::RunScript(o, {}, false), 0);
  // The screen size is static and outlives the run, so it still shows what the last resize set.
  EXPECT_EQ(engine::Screen::width, 120);
  EXPECT_EQ(engine::Screen::height, 260);
  // a.png was saved before the resize and must keep 108 x 192; only b.png takes the new size.
  for (auto [name, w, h] : {std::tuple{"a.png", 108, 192}, std::tuple{"b.png", 120, 260}}) {
    SDL_Surface* png = IMG_Load((folder / name).string().c_str());
    ASSERT_NE(png, nullptr) << name;
    EXPECT_EQ(png->w, w) << name;
    EXPECT_EQ(png->h, h) << name;
    SDL_FreeSurface(png);
  }
}

// SDL turns SIGTERM into a quit event only a window reads: a headless run went on regardless.
TEST_F(ScriptFiles, SigtermEndsHeadlessAndScriptRunsWithTheSignalsExitCode) {
  // Must come before the first raise: the default action of SIGTERM would end the test process
  // itself.
  firelane::InstallQuitSignals();
  const fs::path script = folder / "long.txt";
  std::ofstream(script) << "wait 100\n";
  struct Raise : engine::Component {
    int frame = 0;
    void Update() override {
      // std::raise returns only after the handler has run, so the signal lands inside the fifth
      // Update. The equality makes it fire once per component.
      if (++frame == 5) std::raise(SIGTERM);
    }
  };
  // One pass for each way to run: headless, script and screenshot. Each builds a new Raise, so its
  // frame count starts again from 0.
  for (int run = 0; run < 3; ++run) {
    int frames = 0;
    auto build = [&](engine::Engine& e) {
      engine::Node* n = e.scene().CreateNode("raise");
      n->AddComponent<Raise>();
      n->AddComponent<FrameCounter>()->frames = &frames;
    };
    firelane::RunOptions o;
    o.width = 108;
    o.height = 192;
    int code = 0;
    if (run == 0) {
      o.frames = 600;
      code = firelane::RunHeadless(o, build);
    } else if (run == 1) {
      o.scriptPath = script.string();
      code = firelane::RunScript(o, build, false);
    } else {
      o.frames = 600;
      o.screenshotPath = (folder / "never.png").string();
      code = firelane::RunScreenshot(o, build);
    }
    // The shell's convention for a process ended by a signal: with SIGTERM as 15 the code is 143.
    EXPECT_EQ(code, 128 + SIGTERM) << "run " << run;
    // The signal comes in frame 5, so a few frames are left for winding down, far below the 600
    // asked for.
    EXPECT_LT(frames, 10) << "run " << run << " went on after the signal";
    // Both the recorded signal and the quit request are cleared, or the next pass could end on
    // this one's signal instead of its own.
    firelane::ResetQuitSignalForTests();
    engine::Application::ResetQuit();
  }
  // Handlers are process-wide; the defaults go back so that later tests can be interrupted as
  // usual.
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  // The interrupted screenshot run must not leave a picture of a run that never reached its last
  // frame.
  EXPECT_FALSE(fs::exists(folder / "never.png"));
}

// The headless loop left its fonts open: a leak at every exit, under ASan an exit code of 1.
TEST_F(ScriptFiles, EveryRunClosesTheFontsItsSceneOpened) {
  if (!engine::FontLibrary::FindFace(engine::TextLanguage::English)) GTEST_SKIP() << "no CJK font installed";
  // ASSERT_TRUE returns from the function it stands in, which works here because the lambda
  // returns void. It ends only the lambda, not the test.
  auto build = [](engine::Engine&) { ASSERT_TRUE(engine::FontLibrary::Get(engine::TextLanguage::English, 20)); };
  firelane::RunOptions o;
  o.width = 108;
  o.height = 192;
  o.frames = 2;
  EXPECT_EQ(firelane::RunHeadless(o, build), 0);
  // The build function opened at least one face, so a count of 0 means that the run closed it, not
  // that none was used.
  EXPECT_EQ(engine::FontLibrary::openFaceCount(), 0) << "headless";
  o.screenshotPath = (folder / "shot.png").string();
  EXPECT_EQ(firelane::RunScreenshot(o, build), 0);
  EXPECT_EQ(engine::FontLibrary::openFaceCount(), 0) << "screenshot";
}

// Records every touch that reaches the UI camera, and steps the engine by hand so that a monkey
// can be watched frame by frame.
class MonkeyTest : public testsupport::EngineTest {
 protected:
  MonkeyTest() {
    // The touch limits checked below are derived from this size.
    engine::Screen::SetSize(1080, 1920);
    engine::UICamera::ClearQueue();
    filter = engine::UICamera::AddTouchFilter([this](const engine::TouchEvent& e) {
      seen.push_back(e);
      return true;  // taken here: the recording is the point
    });
  }
  // The filter captures this, so it must be gone before the fixture is.
  ~MonkeyTest() override { engine::UICamera::RemoveTouchFilter(filter); }

  // Keeps two views of one play: touches and backs are what the engine received, while taps, drags
  // and keyBacks are the monkey's own counts. The tests compare the two.
  struct Run {
    std::vector<engine::TouchEvent> touches;
    int backs = 0;
    int64_t taps = 0, drags = 0, keyBacks = 0, afterEvents = 0;
  };
  // Steps the engine until the monkey has finished and returns the record by value, so that
  // several plays can be compared within one test.
  Run Play(int64_t events, uint32_t seed) {
    seen.clear();
    Run r;
    firelane::Monkey monkey(events, seed);
    // Writes into the local result. The monkey is declared after it and so is destroyed first,
    // which keeps the reference valid.
    monkey.afterEvent = [&] { ++r.afterEvents; };
    monkey.Attach(engine);
    // The limit turns a monkey that never finishes into a failed expectation instead of an endless
    // test.
    for (int frame = 0; frame < 100000 && !monkey.finished(); ++frame) {
      Step();
      // Read after every step, because a key counts as newly pressed only for a frame; checking
      // less often would miss presses.
      if (engine::Input::GetKeyDown(engine::Key::Escape)) ++r.backs;
    }
    EXPECT_TRUE(monkey.finished());
    r.touches = seen;
    r.taps = monkey.taps();
    r.drags = monkey.drags();
    r.keyBacks = monkey.backs();
    return r;
  }
  int filter = 0;
  std::vector<engine::TouchEvent> seen;
};

TEST_F(MonkeyTest, PlaysExactlyTheEventsAskedEachTouchClosedAndTheSameForTheSameSeed) {
  const Run a = Play(400, 7);
  EXPECT_EQ(a.taps + a.drags + a.keyBacks, 400);
  EXPECT_EQ(a.afterEvents, 400);
  EXPECT_GT(a.taps, 100);
  EXPECT_GT(a.drags, 100);
  EXPECT_GT(a.keyBacks, 10);
  EXPECT_EQ(a.backs, a.keyBacks) << "every back press reaches the input of a frame";
  // Every finger that goes down comes up before the next goes down; moves only while down.
  bool down = false;
  int downs = 0;
  for (const auto& e : a.touches) {
    using P = engine::TouchEvent::Phase;
    if (e.phase == P::Down) {
      EXPECT_FALSE(down);
      down = true;
      ++downs;
    } else if (e.phase == P::Move) {
      EXPECT_TRUE(down);
    } else if (e.phase == P::Up) {
      EXPECT_TRUE(down);
      down = false;
    }
    // Touches may fall up to 8 pixels outside the 1080 x 1920 screen, hence -8 to 1088 across and
    // -8 to 1928 down.
    EXPECT_GE(e.screen.x, -8.f);
    EXPECT_LE(e.screen.x, 1088.f);
    EXPECT_GE(e.screen.y, -8.f);
    EXPECT_LE(e.screen.y, 1928.f);
  }
  EXPECT_FALSE(down);
  // A tap and a drag each put a finger down once, while a back press makes no touch.
  EXPECT_EQ(downs, a.taps + a.drags);

  const Run again = Play(400, 7);
  ASSERT_EQ(again.touches.size(), a.touches.size());
  for (size_t i = 0; i < a.touches.size(); ++i) {
    EXPECT_EQ(again.touches[i].phase, a.touches[i].phase);
    EXPECT_EQ(again.touches[i].screen, a.touches[i].screen);
  }
  const Run other = Play(400, 8);
  // The sizes are compared first: std::equal walks the length of the first list and would run past
  // the end of a shorter second one.
  EXPECT_NE(other.touches.size() == a.touches.size() &&
                std::equal(other.touches.begin(), other.touches.end(), a.touches.begin(),
                           [](auto& x, auto& y) { return x.screen == y.screen; }),
            true);
}

TEST_F(MonkeyTest, GoesOnAcrossSceneChanges) {
  firelane::Monkey monkey(50, 3);
  monkey.Attach(engine);
  for (int frame = 0; frame < 100000 && !monkey.finished(); ++frame) {
    Step();
    // The scene is thrown away at frames 0, 25, 50 and so on, so the monkey cannot depend on
    // anything that lives in it.
    if (frame % 25 == 0) engine.ResetScene();
  }
  EXPECT_TRUE(monkey.finished());
  EXPECT_EQ(monkey.eventsDone(), 50);
}

// The committed key was compiled into every build, release builds included, without a word.
TEST(VersionTextTest, SaysWhatTheCommittedKeyIsWorth) {
  ASSERT_TRUE(engine::DataCipher::BuildKeyIsCommitted()) << "the tests build with the committed key";
  // The flag is process-wide, so it is kept here and put back at the end. The checks between are
  // EXPECTs, which do not return early and skip that.
  const bool dev = engine::Application::isDevelopmentBuild();
  engine::Application::SetDevelopmentBuild(true);
  EXPECT_NE(firelane::VersionText().find("committed to the repository (protects nothing"), std::string::npos);
  engine::Application::SetDevelopmentBuild(false);
  const std::string release = firelane::VersionText();
  // The warning must open the second line, straight after the first line break. If the word is
  // missing, find gives npos and the comparison fails.
  EXPECT_EQ(release.find("WARNING"), release.find('\n') + 1) << release;
  EXPECT_NE(release.find("FIRELANE_DATA_KEY_FILE"), std::string::npos);
  engine::Application::SetDevelopmentBuild(dev);
}

}  // namespace
