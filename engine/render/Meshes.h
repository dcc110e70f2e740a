#pragma once

#include "engine/math/Types.h"
#include "engine/render/Mesh.h"

// Low-poly shapes made in code, centred on the origin, with outward unit normals and the
// winding Mesh describes. Round shapes turn about the y axis. Counts below their minimum are
// raised to it.
namespace engine::meshes {

Mesh Box(const Vector3& size = Vector3(1.0f));
// A box whose edges are rounded with `radius` (at most half the smallest side), each rounded
// edge made of `segments` strips.
Mesh RoundedBox(const Vector3& size, float radius, int segments = 3);
// A latitude-longitude sphere: `segments` around (at least 3), `rings` from pole to pole (at
// least 2).
Mesh Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
// A cone standing on its base; a `topRadius` above 0 cuts its tip off flat.
Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 16, float topRadius = 0.0f);
// A cylinder with hemispherical ends; `height` is the whole length, at least 2 x radius.
// `rings` is the number of strips in each hemisphere (at least 1).
Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 4);
// A ring in the x-z plane: `majorRadius` from the centre to the middle of the tube, `sides`
// strips round the tube.
Mesh Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 24, int sides = 8);
// A flat plane in x-z facing +y, `cellsX` x `cellsZ` quads: water and ground.
Mesh Grid(const Vector2& size, int cellsX, int cellsZ);

}  // namespace engine::meshes
