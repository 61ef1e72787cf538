#pragma once
#include <cstdint>
#include <string>

#include "core/Register.h"
#include "tools/mkgamedata/Art.h"

// The event stage's scenery, drawn as the places and moments they are: the town's and
// the land's backgrounds by place and variant, the event pictures by their scene, and
// the characters' figures by who they are and the pose's expression.
namespace mkgamedata {

// The hour a background shows: 0 day, 1 evening, 2 night, 3 rain.
enum class Hour { Day, Evening, Night, Rain };

// A town place (0..21; 20 is the heroine's upstairs room, `room` picking which of its
// pictures) or a land place (32..44), 640 x 480.
Picture TownScene(PlaceId place, Hour hour, int room = 0);
Picture LandScene(PlaceId place, Hour hour);
// Event picture `index` (0..49) as the scene it shows, 640 x 480.
Picture EventScene(int index);
// Figure pose `pose` (0..57), whose catalogue label names its expression ("普通",
// "笑容" ...), on the key colour `key`.
Picture FigureScene(int pose, const std::string& label, std::uint8_t key);
// The heroine standing with her hat on, w x h on the key colour `key`, for the opening.
Picture HeroineStanding(int w, int h, std::uint8_t key);

// The opening's picture of a season of the heroine's year, 0 spring .. 3 winter, 640 x
// 480: its right middle (x 380..600, y 150..390) left open for the heroine laid over
// it, and the band from y 400 for its caption.
Picture SeasonScene(int season);
// The title's landscape, 648 x 484: the heroine's shop at dusk, its path leading to the
// board the menu sits on (x 252..392, y 304..476), the sky open above for the name.
Picture TitleScene();

}  // namespace mkgamedata
