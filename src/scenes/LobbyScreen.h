#pragma once
// The lobby's scene objects: the background, the title page, the channel and stage pages with
// their scrolling lists, the channel and stage button templates, and the start-up logo.
namespace engine {
class Node;
class Scene;
class Template;
}  // namespace engine

namespace firelane {

class LobbyStage;

engine::Template MakeChannelItemTemplate();
engine::Template MakeStageItemTemplate();
// The lobby under parent; its panels draw from depth 20 up, the logo over everything but the
// popups and the fader.
LobbyStage* BuildLobby(engine::Scene& scene, engine::Node* parent);

}  // namespace firelane
