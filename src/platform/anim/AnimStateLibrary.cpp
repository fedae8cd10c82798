/*
 * Keeps one table of loaded states behind a mutex, filled on demand by state name. An entry holds
 * either a state or the reason it failed, and later requests for a failed name get the same reason
 * again until Clear. Returned states are shared, so an animator that is playing one keeps it alive
 * after Clear.
 */
#include "platform/anim/AnimStateLibrary.h"

#include <mutex>
#include <unordered_map>

#include "platform/anim/JsonResource.h"

namespace engine {

namespace {
struct Entry {
  std::shared_ptr<const AnimState> state;
  std::string error;
};
struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, Entry> entries;
};
Cache& TheCache() {
  static Cache cache;
  return cache;
}

Entry LoadEntry(const std::string& name) {
  Entry e;
  // The name becomes part of a resource path, so separators and ".." are refused to keep the
  // lookup inside the Anim folder.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
    e.error = "not a state name";
    return e;
  }
  auto json = JsonResource::Load("Anim/" + name, &e.error);
  if (!json) return e;
  std::string parseError;
  e.state = AnimState::Parse(*json, &parseError);
  if (!e.state) e.error = "Anim/" + name + ".json: " + parseError;
  return e;
}
}  // namespace

std::shared_ptr<const AnimState> AnimStateLibrary::Get(const std::string& stateName, std::string* error) {
  auto& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  auto it = cache.entries.find(stateName);
  // Loading happens under the lock: a second thread asking for the same state waits and finds the
  // entry instead of reading the file again.
  if (it == cache.entries.end()) it = cache.entries.emplace(stateName, LoadEntry(stateName)).first;
  if (!it->second.state && error) *error = it->second.error;
  return it->second.state;
}

void AnimStateLibrary::Clear() {
  auto& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.entries.clear();
}

}  // namespace engine
