/*
 * Answers whether the network can be reached from the offline setting alone, without probing any
 * connection: offline gives NotReachable, otherwise a local area network is reported. Name turns
 * the values into text.
 */
#include "platform/services/Reachability.h"

#include "platform/services/AppSettings.h"

namespace eng {

NetworkReachability Reachability::Current() {
    return AppSettings::Get().offline ? NetworkReachability::NotReachable
                                      : NetworkReachability::ReachableViaLocalAreaNetwork;
}

const char* Reachability::Name(NetworkReachability r) {
    switch (r) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

}  // namespace eng
