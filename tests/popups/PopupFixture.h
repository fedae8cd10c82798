#pragma once
// A popup manager over small templates of the five kinds (a panel and the popup's component,
// with the fields each kind needs), an in-memory settings store, player data, English strings
// and a record of every blur request.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/services/FixedDeviceLanguage.h"
#include "platform/storage/MemorySettingsStore.h"
#include "popups/GameResultPopup.h"
#include "popups/Notice.h"
#include "popups/OptionPopup.h"
#include "popups/PopupManager.h"

namespace engine {
class UIPanel;
}

namespace popuptest {

using firelane::PopupManager;
using firelane::PopupType;

// Every callback call: which opening and what it received.
struct Heard {
  std::string who;
  int value;
  bool operator==(const Heard&) const = default;
};
inline void PrintTo(const Heard& h, std::ostream* os) { *os << h.who << ":" << h.value; }

class PopupTest : public testsupport::EngineTest {
 public:
  PopupTest();
  ~PopupTest() override;

  // Builds the manager (templates in PopupType order) and loads the popups.
  void Build(int templateCount = 5);
  firelane::Popup* Get(PopupType type) const { return manager->popupList()[static_cast<size_t>(type)]; }
  template <class T>
  T* Get(PopupType type) const {
    return dynamic_cast<T*>(Get(type));
  }
  // A callback that records what it hears under `who`.
  firelane::Popup::Callback Record(const std::string& who) {
    return [this, who](int v) { heard.push_back({who, v}); };
  }
  void Open(PopupType type, const std::string& who, bool wait = false) {
    manager->AddPopup(std::make_shared<firelane::PopupParam>(type, Record(who)), wait);
  }
  void OpenNotice(firelane::Notice::Type type, const std::string& who, int key = 401, bool wait = false) {
    manager->AddNoticeSimple(type, key, Record(who), wait);
  }
  void OpenResult(int stageNum, int starValue, bool items, const std::string& who = "result") {
    manager->AddPopup(std::make_shared<firelane::GameResultParam>(PopupType::GameResult, stageNum, starValue, items,
                                                                  Record(who)),
                      false);
  }
  // Enough frames at 60 fps for any closing fade to end.
  void FinishFades() { Step(10); }
  std::vector<int> Depths() const;
  std::vector<PopupType> OpenTypes() const;

  engine::MemorySettingsStore store;
  engine::FixedDeviceLanguage device{{{"en", "US"}}};
  PopupManager* manager = nullptr;
  std::vector<Heard> heard;
  std::vector<bool> blur;  // one entry per blur request
};

}  // namespace popuptest
