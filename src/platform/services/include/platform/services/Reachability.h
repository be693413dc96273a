// Reachability: whether the internet can be reached. There is no network probe: the
// answer is a setting (AppSettings::offline, the --offline option), so every outcome is
// reachable in tests and runs are repeatable. Online reads as a local-area network.
#pragma once

namespace eng {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
public:
    static NetworkReachability Current();
    static const char* Name(NetworkReachability r);  // the enumerator's name
};

}  // namespace eng
