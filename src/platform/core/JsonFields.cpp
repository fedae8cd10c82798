/*
 * Checks the members of a JSON object one at a time and copies each good value to the caller's
 * variable. Every read goes through Find, which gives nothing once an error is recorded, so a
 * chain of reads can run to its end and be tested once with ok(). Values read before the first
 * problem stay written.
 */
#include "platform/core/JsonFields.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace engine {

// The object is kept by reference, so it must outlive this reader.
JsonFields::JsonFields(const nlohmann::json& object, std::string where) : m_object(object), m_where(std::move(where)) {
  if (!m_object.is_object()) m_error = (m_where.empty() ? std::string("the file") : m_where) + " is not an object";
}

const nlohmann::json* JsonFields::Find(const char* key) {
  if (!ok()) return nullptr;
  const auto it = m_object.find(key);
  return it == m_object.end() ? nullptr : &*it;
}

void JsonFields::Fail(const char* key, const std::string& what) {
  if (!ok()) return;
  m_error = std::string("field '") + key + "'" + (m_where.empty() ? "" : " of " + m_where) + " " + what;
}

namespace {
bool IntIn(const nlohmann::json& v, int lo, int hi, int& out) {
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    // The test of hi comes before its cast: as unsigned, a hi of -1 would become
    // 18446744073709551615 and no u would exceed it. Once u is at most hi, it also fits int64_t
    // for the comparison with lo.
    if (hi < 0 || u > static_cast<uint64_t>(hi) || static_cast<int64_t>(u) < lo) return false;
    out = static_cast<int>(u);
    return true;
  }
  // A number written 5.0 is held as floating point, so it is refused here.
  if (!v.is_number_integer()) return false;
  const int64_t i = v.get<int64_t>();
  if (i < lo || i > hi) return false;
  out = static_cast<int>(i);
  return true;
}
std::string Range(double lo, double hi) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g..%.15g", lo, hi);
  return buf;
}
}  // namespace

JsonFields& JsonFields::Int(const char* key, int& out, int lo, int hi) {
  if (const auto* v = Find(key); v && !IntIn(*v, lo, hi, out))
    Fail(key, "is not an integer in " + Range(lo, hi));
  return *this;
}

JsonFields& JsonFields::Number(const char* key, double& out, double lo, double hi) {
  if (const auto* v = Find(key)) {
    // NAN stands for a wrong type, so the finite test below refuses both.
    const double d = v->is_number() ? v->get<double>() : NAN;
    if (std::isfinite(d) && d >= lo && d <= hi) out = d;
    else Fail(key, "is not a number in " + Range(lo, hi));
  }
  return *this;
}

JsonFields& JsonFields::Bool(const char* key, bool& out) {
  if (const auto* v = Find(key)) {
    if (v->is_boolean()) out = v->get<bool>();
    else Fail(key, "is not true or false");
  }
  return *this;
}

JsonFields& JsonFields::String(const char* key, std::string& out) {
  if (const auto* v = Find(key)) {
    if (v->is_string()) out = v->get<std::string>();
    else Fail(key, "is not a string");
  }
  return *this;
}

JsonFields& JsonFields::StringList(const char* key, std::vector<std::string>& out) {
  if (const auto* v = Find(key)) {
    std::vector<std::string> list;
    if (v->is_array())
      for (const auto& item : *v) {
        if (!item.is_string()) break;
        list.push_back(item.get<std::string>());
      }
    // A non-string item ends the loop early and leaves the list short; an empty array passes and
    // empties out.
    if (v->is_array() && list.size() == v->size()) out = std::move(list);
    else Fail(key, "is not a list of strings");
  }
  return *this;
}

JsonFields& JsonFields::IntArray(const char* key, std::vector<int>& out, int lo, int hi) {
  if (const auto* v = Find(key)) {
    // Filled apart from out, so a bad third item leaves the caller's first two unchanged.
    std::vector<int> values(out.size());
    bool good = v->is_array() && v->size() == out.size();
    for (size_t i = 0; good && i < values.size(); ++i) good = IntIn((*v)[i], lo, hi, values[i]);
    if (good) out = std::move(values);
    else Fail(key, "is not " + std::to_string(out.size()) + " integers in " + Range(lo, hi));
  }
  return *this;
}

}  // namespace engine
