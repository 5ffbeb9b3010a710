#pragma once

namespace Galeborne::WindowEvents {

/// Gives Input the system's clipboard and pointer.
void ConnectDevices();
/// Hands everything that happened to the window since the last call to Input, the scene and the engine.
void Pump();

}
