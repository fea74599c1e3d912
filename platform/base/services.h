#pragma once
// Each platform area keeps the functions that stand for its platform (the
// Qt side in the reader, doubles in tests) in one record of replaceable
// services: platform::ui::Services, platform::draw::Services, ... One record
// of each kind is in force in the process; the area's calls go through it.
//
// A call to a service nobody installed is a fault of the start-up, never a
// quiet "nothing": it writes one line naming the service to stderr (once per
// service) and, in a debug build, aborts. A release build then goes on with
// the area's stand-in, so a user is not crashed by it.
#include <utility>

namespace platform {

// The record of its kind in force, empty until installed.
template <typename Record>
Record& ServicesInForce() {
  static Record services;
  return services;
}

// What a call gets from a release build when the service is missing, and
// what tests install as their platform; each area defines its own.
template <typename Record>
Record StandInServices();

// Puts a whole record in force; answers the one it replaced.
template <typename Record>
Record InstallServices(Record record) {
  return std::exchange(ServicesInForce<Record>(), std::move(record));
}

// Reports a call of area::Services::member, which nobody installed.
void ReportMissingService(const char* area, const char* member);

// The member of the record in force, or (once reported) the stand-in's.
template <typename Record, typename Function>
const Function& Service(Function Record::*member, const char* name) {
  const Function& installed = ServicesInForce<Record>().*member;
  if (installed) return installed;
  ReportMissingService(Record::Area, name);
  static const Record standIn = StandInServices<Record>();
  return standIn.*member;
}

}  // namespace platform
