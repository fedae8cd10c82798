#pragma once
// Typed reads of a JSON object's members, for files that come from outside the program: a
// member of another type or out of range is refused with its name, never thrown about.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class JsonFields {
 public:
  // `where` names the object in messages ("sprite 3"); an object that is not one is an error.
  explicit JsonFields(const nlohmann::json& object, std::string where = {});

  // Each keeps `out` as it is when the member is missing and records the first problem.
  JsonFields& Int(const char* key, int& out, int lo, int hi);
  JsonFields& Number(const char* key, double& out, double lo, double hi);
  JsonFields& Bool(const char* key, bool& out);
  JsonFields& String(const char* key, std::string& out);
  JsonFields& StringList(const char* key, std::vector<std::string>& out);
  // Fills out with exactly out.size() integers of the member, an array of that length.
  JsonFields& IntArray(const char* key, std::vector<int>& out, int lo, int hi);

  bool ok() const { return m_error.empty(); }
  // The first problem: "field 'x' of sprite 3 is not an integer".
  const std::string& error() const { return m_error; }

 private:
  const nlohmann::json* Find(const char* key);
  void Fail(const char* key, const std::string& what);

  const nlohmann::json& m_object;
  std::string m_where;
  std::string m_error;
};

}  // namespace engine
