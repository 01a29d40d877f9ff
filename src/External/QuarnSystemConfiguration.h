#pragma once
// The product's composition root: creates one instance of every service in
// a fixed order (each registers itself as it is made) and deletes them at
// the end. Before anything is deleted every running timer is stopped, so no
// worker thread outlives the configuration or sees a service go.

#include "Common/Model/SystemConfiguration.h"

#include <functional>
#include <string>

class QuarnSystemConfiguration : public SystemConfiguration {
public:
    // Told the class name after each service is made ("LinuxLocalizationBridge")
    // and after each of its own deletions ("~QuarnTransformFactory").
    using Observer = std::function<void(const std::string&)>;

    static constexpr const char* LogFileName = "Quarn.log";

    explicit QuarnSystemConfiguration(Observer pObserver = {});
    ~QuarnSystemConfiguration() override;

private:
    void step(const std::string& pName) const;

    Observer fObserver;
};
