#pragma once

#include "BusyCaptain.h"
#include "Testbed.h"

namespace Galeborne::Bench {

/// The busy captains on a testbed's server, by the number of their account. Every tenth is a raider.
class Crowd {
public:
    explicit Crowd(Testbed& testbed) : testbed(testbed) {}
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;
    ~Crowd();

    void Join(int number);
    /// Without a goodbye the server keeps the captain's place until the connection times out.
    void Leave(int number, bool sayGoodbye);
    /// Throws when the server or the backend has ended, or a signal asks this program to.
    void Play(double seconds);
    /// Those who have a ship and a connection.
    [[nodiscard]] int AtSea();

    std::map<int, BusyCaptain> captains;
    Tally tally;

private:
    Testbed& testbed;
};

}
