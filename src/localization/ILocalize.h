#pragma once
// What a component implements to hear that the string tables were (re)loaded.
namespace firelane {

class ExLocalization;

class ILocalize {
 public:
  virtual void OnLocalize(ExLocalization& loc) = 0;

 protected:
  ~ILocalize() = default;
};

}  // namespace firelane
