#pragma once

#include <cstdint>
#include <memory>

namespace Galeborne {

/// What a graphics or sound device made from a resource. It is freed with the resource.
class DeviceObject {
public:
    virtual ~DeviceObject() = default;

    /// The revision of the resource that this copy was made from.
    uint32_t Revision = 0;
};

/// Data that a device mirrors, and copies again whenever the revision has moved on.
class DeviceResource {
public:
    DeviceResource() = default;
    DeviceResource(const DeviceResource&) = delete;
    DeviceResource& operator=(const DeviceResource&) = delete;

    uint32_t Revision() const { return revision; }
    std::unique_ptr<DeviceObject>& DeviceCopy() const { return deviceCopy; }

protected:
    ~DeviceResource() = default;
    void Touch() { ++revision; }

private:
    uint32_t revision = 1;
    mutable std::unique_ptr<DeviceObject> deviceCopy;
};

}
