/*
 * Generates the model assets: RunGenerator calls back with a folder, and ships, islands, the fleet
 * island, the barrel and the dragon are written there as .glb files. Ship designs also get .png
 * pictures and the fleet island a .bytes file of shore distances. The output passes through Write,
 * which adds the extension to a resource path.
 */
#include "asset_builder/Generator.h"
#include "asset_builder/models/Island.h"
#include "asset_builder/models/ModelFile.h"
#include "asset_builder/models/Portrait.h"
#include "asset_builder/models/Props.h"
#include "asset_builder/models/ShipPlan.h"
#include "world/rules/FleetIslandLayout.h"
#include "world/rules/IslandDefinition.h"
#include "world/rules/NpcIdentityCatalog.h"
#include "world/rules/ShipDesignCatalog.h"
#include "world/rules/ShipModelHeading.h"

#include <filesystem>
#include <fmt/format.h>
#include <set>

using namespace Galeborne;
using namespace Galeborne::Models;
using namespace Galeborne::World;
using std::filesystem::path;

namespace {

constexpr int DesignPictureSize = 256;
constexpr Color DesignHalo = Color::Hex(0x8fd0dc, 0.55f);

void Write(const path& folder, std::string_view resource, std::string_view extension, std::string_view bytes) {
    Files::WriteAtomically(folder / fmt::format("{}{}", resource, extension), bytes);
}

void WriteModel(const path& folder, std::string_view resource, const ModelFile& model) {
    Write(folder, resource, ".glb", model.EncodeGlb());
}

// Several designs may share one model, so a picture is made for every design that names this path,
// in its own tint.
void WriteDesignPictures(const path& folder, std::string_view modelPath, const Sculpt& ship) {
    // The right-hand rotation applies first: the ship is turned, then tilted.
    const Quat offTheBow = Math::Euler(-16, 0, 0) * Math::Euler(0, -118, 0);
    for (const ShipDesignDefinition& design : ShipDesignCatalog::All()) {
        if (design.ResourcePath != modelPath) continue;
        Picture picture = RenderPortrait(ship, offTheBow, design.Tint, DesignPictureSize);
        AddHalo(picture, DesignHalo);
        Write(folder, design.IconPath, ".png", picture.EncodePng());
    }
}

void WriteShips(const path& folder) {
    for (const auto& [resource, plan] : AllShips()) {
        const Sculpt ship = BuildShip(plan);
        WriteDesignPictures(folder, resource, ship);

        // Only the stored model is turned for ships kept backwards. The pictures above use the
        // unturned ship, so their angle is the same for every model.
        Sculpt stored;
        const auto heading = stored.At({}, ShipModelHeading::IsBackwards(resource) ? 180 : 0);
        stored.Append(ship);
        WriteModel(folder, resource, ModelFile::Of("Ship", stored));
    }
}

void WriteIslands(const path& folder) {
    std::set<std::string> written;
    for (const IslandDefinition& island : IslandDefinition::All()) {
        // Definitions can share a resource. The first one met decides the width and depth of the
        // model; later ones are skipped.
        if (!written.insert(island.Resource).second) continue;
        const std::string name = path(island.Resource).filename();
        WriteModel(folder, island.Resource, ModelFile::Of("Island", BuildIsland(name, {island.Width, island.Depth})));
    }
}

void WriteFleetIsland(const path& folder) {
    const FleetIslandModel island = BuildFleetIsland();
    ModelFile file = ModelFile::Of("Island", island.ground);
    // Shared by the tower nodes, so that the encoder, which knows shapes by address, stores the
    // mesh once.
    const auto tower = std::make_shared<Sculpt>(island.tower);
    for (int index = 0; index < FleetIslandLayout::TowerCount; ++index) {
        // The game hides a fallen tower's children, so the mesh hangs below the named node.
        file.nodes.push_back(
            {.name = FleetIslandLayout::TowerNodeName(index), .position = FleetIslandLayout::Sites[index]});
        // The parent is the node pushed just before. The ground is node 0, so the first tower
        // takes 1 and 2, the next 3 and 4.
        file.nodes.push_back({.name = "Tower", .parent = int(file.nodes.size()) - 1, .shape = tower});
    }
    WriteModel(folder, FleetIslandLayout::ModelPath, file);
    // Raw floats without a header, in the byte order of the building machine.
    Write(folder, FleetIslandLayout::ShorelinePath, ".bytes",
          {reinterpret_cast<const char*>(island.shoreline.data()), island.shoreline.size() * sizeof(float)});
}

}

int main(int argc, char** argv) {
    return AssetBuilder::RunGenerator(argc, argv, [](const path&, const path& folder) {
        WriteShips(folder);
        WriteIslands(folder);
        WriteFleetIsland(folder);
        WriteModel(folder, "World/SeaBarrel/barrel", ModelFile::Of("Barrel", BuildPearlBarrel()));
        WriteModel(folder, NpcIdentityCatalog::DragonResourcePath, BuildDragon());
    });
}
