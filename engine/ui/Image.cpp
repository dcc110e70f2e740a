/*
 * Turns an image's rectangle into a triangle list of positions and texture coordinates. BuildMesh
 * settles the rectangle, fitted to the sprite's proportions where asked, and passes it to the
 * helper for the image type, which appends to the mesh. Texture coordinates run from 0 to 1 over
 * the sprite itself, not over the texture it is cut from. Nothing is cached, so each call reflects
 * the fields as they are then.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

using Mesh = std::vector<UiVertex>;

void AddTriangle(Mesh& mesh, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    mesh.push_back(a);
    mesh.push_back(b);
    mesh.push_back(c);
}

// `place` and `uv` are matching rectangles: the part of the image drawn and the part of the
// sprite shown on it.
void AddQuad(Mesh& mesh, const Rect& place, const Rect& uv) {
    // Lets callers pass empty pieces freely: a sliced image with no border produces eight of them,
    // and only the middle one is added.
    if (place.size.x <= 0.0f || place.size.y <= 0.0f) return;
    const UiVertex bottomLeft{place.min(), uv.min()};
    const UiVertex topLeft{{place.min().x, place.max().y}, {uv.min().x, uv.max().y}};
    const UiVertex topRight{place.max(), uv.max()};
    const UiVertex bottomRight{{place.max().x, place.min().y}, {uv.max().x, uv.min().y}};
    // Both triangles run clockwise with y up and share the diagonal from bottom left to top right.
    AddTriangle(mesh, bottomLeft, topLeft, topRight);
    AddTriangle(mesh, bottomLeft, topRight, bottomRight);
}

// The largest rectangle with the sprite's proportions, centred in `area`.
Rect FitAspect(const Rect& area, const Vector2& spriteSize) {
    // The smaller ratio is the one that still fits both ways. A 50 x 50 sprite in a 200 x 100 area
    // gets min(4, 2) = 2, so it is drawn 100 x 100 with 50 free on each side. Both sprite sides
    // must be above zero.
    const float scale = std::min(area.size.x / spriteSize.x, area.size.y / spriteSize.y);
    const Vector2 size = spriteSize * scale;
    return Rect{area.center() - size * 0.5f, size};
}

Vector2 PixelSize(const Sprite& sprite) {
    const Texture& texture = *sprite.texture();
    // The sprite may cover only part of its texture: half the width of a 256-pixel texture counts
    // as 128 pixels.
    return (sprite.uvMax() - sprite.uvMin()) *
           Vector2(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
}

// Cuts the image into a 3 x 3 grid whose corners keep their size while the edges and the middle
// stretch.
void AddSliced(Mesh& mesh, const Rect& area, const Sprite& sprite, float borderPixels,
               float pixelsPerUnit) {
    const Vector2 spritePixels = PixelSize(sprite);
    // A border cannot take more than half the sprite.
    const Vector2 border = glm::min(Vector2(std::max(borderPixels, 0.0f)), spritePixels * 0.5f);
    // The border is needed twice, as a fraction of the sprite and as a length on the canvas. For a
    // 64-pixel sprite with a border of 16 and 2 pixels per unit these are 0.25 and 8, so a width
    // of 100 is cut at 0, 8, 92 and 100.
    const Vector2 uvBorder = border / spritePixels;
    Vector2 edge = border / (pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f);
    // A rectangle smaller than its borders shrinks them to fit.
    edge = glm::min(edge, area.size * 0.5f);
    // With both borders held to half, the cuts meet at most in the middle; the centre cells then
    // have no size and AddQuad drops them.
    const float xs[4] = {area.min().x, area.min().x + edge.x, area.max().x - edge.x, area.max().x};
    const float ys[4] = {area.min().y, area.min().y + edge.y, area.max().y - edge.y, area.max().y};
    const float us[4] = {0.0f, uvBorder.x, 1.0f - uvBorder.x, 1.0f};
    const float vs[4] = {0.0f, uvBorder.y, 1.0f - uvBorder.y, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            AddQuad(
                mesh,
                Rect{{xs[column], ys[row]}, {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}},
                Rect{{us[column], vs[row]}, {us[column + 1] - us[column], vs[row + 1] - vs[row]}});
        }
    }
}

void AddLinearFill(Mesh& mesh, const Rect& area, bool horizontal, bool fromEnd, float amount) {
    const int axis = horizontal ? 0 : 1;
    Rect place = area;
    Rect uv{{0.0f, 0.0f}, {1.0f, 1.0f}};
    // Position and texture rectangles are cut by the same share, so the sprite is revealed rather
    // than squeezed.
    place.size[axis] *= amount;
    uv.size[axis] = amount;
    if (fromEnd) {
        // Filling from the far end moves both rectangles up against it: at 0.25, a 200-wide area
        // starting at 0 shows 150 to 200 with coordinates 0.75 to 1.
        place.position[axis] = area.max()[axis] - place.size[axis];
        uv.position[axis] = 1.0f - amount;
    }
    AddQuad(mesh, place, uv);
}

// Clock angles: degrees clockwise from 12 o'clock. The sweep is uniform over the rectangle
// seen as a square, so a quarter fill reaches exactly from one edge middle to the next.
Vector2 SquareEdgePoint(float clockDegrees) {
    const float radians = clockDegrees * kDeg2Rad;
    const Vector2 direction(std::sin(radians), std::cos(radians));
    // Dividing by the larger part pushes the point out to the square's edge: 45 degrees gives (1,
    // 1) and 90 gives (1, 0). Sine and cosine are never both zero, so the divisor is not either.
    return direction / std::max(std::fabs(direction.x), std::fabs(direction.y));
}

void AddRadialFill(Mesh& mesh, const Rect& area, FillOrigin origin, bool clockwise, float amount) {
    float startDegrees = 0.0f;
    switch (origin) {
        case FillOrigin::Right:
            startDegrees = 90.0f;
            break;
        case FillOrigin::Bottom:
            startDegrees = 180.0f;
            break;
        case FillOrigin::Left:
            startDegrees = 270.0f;
            break;
        case FillOrigin::Start:
        case FillOrigin::Top:
            break;
    }
    const float sweep = amount * 360.0f;
    const float turn = clockwise ? 1.0f : -1.0f;
    // Fan points along the sweep: its start, each square corner it passes, its end.
    std::vector<float> steps = {0.0f};
    // Without a fan point at each corner passed, a triangle would cut straight across it. Starting
    // at 90 degrees clockwise with half filled, the corners lie at 315, 45, 135 and 225; those
    // below the sweep of 180 stay, giving steps 0, 45, 135 and 180.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float step = Repeat(turn * (corner - startDegrees), 360.0f);
        if (step > 0.0f && step < sweep) steps.push_back(step);
    }
    // The start angle and direction change which corner comes first. The sweep can be added after
    // sorting because every kept step is smaller.
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);

    const Vector2 center = area.center();
    const Vector2 half = area.size * 0.5f;
    // Maps the square from -1 to 1 onto the area and onto 0 to 1 in the sprite, so (1, 0) is the
    // middle of the right edge with coordinates (1, 0.5).
    auto vertex = [&](const Vector2& square) {
        return UiVertex{center + square * half, (square + 1.0f) * 0.5f};
    };
    const UiVertex middle = vertex(Vector2(0.0f));
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        AddTriangle(mesh, middle, vertex(SquareEdgePoint(startDegrees + turn * steps[i])),
                    vertex(SquareEdgePoint(startDegrees + turn * steps[i + 1])));
    }
}

}  // namespace

void Image::SetFillAmount(float amount) {
    // NaN has no place in the 0 to 1 range the fill helpers rely on, so it counts as empty.
    fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

std::vector<UiVertex> Image::BuildMesh(const Rect& area) const {
    Mesh mesh;
    // Written as a negated test so that a NaN size also ends in an empty mesh.
    if (!(area.size.x > 0.0f && area.size.y > 0.0f)) return mesh;
    const Vector2 spritePixels = sprite ? PixelSize(*sprite) : Vector2(0.0f);
    // Guards the divisions by sprite size in FitAspect and AddSliced; an image without a usable
    // sprite is drawn over the whole area.
    const bool hasPixels = spritePixels.x > 0.0f && spritePixels.y > 0.0f;
    const bool keepAspect = preserveAspect && hasPixels && type != ImageType::Sliced;
    const Rect place = keepAspect ? FitAspect(area, spritePixels) : area;
    switch (type) {
        case ImageType::Simple:
            AddQuad(mesh, place, Rect{{0.0f, 0.0f}, {1.0f, 1.0f}});
            break;
        case ImageType::Sliced:
            if (hasPixels) {
                AddSliced(mesh, place, *sprite, sliceBorder, pixelsPerUnitMultiplier);
            } else {
                AddQuad(mesh, place, Rect{{0.0f, 0.0f}, {1.0f, 1.0f}});
            }
            break;
        case ImageType::Filled:
            // Stops a radial fill of zero from adding a triangle with no area.
            if (fillAmount_ <= 0.0f) break;
            switch (fillMethod) {
                case FillMethod::Horizontal:
                    // Any origin other than Right fills from the left, just as any but Top fills a
                    // vertical image from the bottom.
                    AddLinearFill(mesh, place, true, fillOrigin == FillOrigin::Right, fillAmount_);
                    break;
                case FillMethod::Vertical:
                    AddLinearFill(mesh, place, false, fillOrigin == FillOrigin::Top, fillAmount_);
                    break;
                case FillMethod::Radial360:
                    AddRadialFill(mesh, place, fillOrigin, fillClockwise, fillAmount_);
                    break;
            }
            break;
    }
    return mesh;
}

}  // namespace engine
