#include "engine/render/gl/ShadowMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace engine::gl {

namespace {

// Shadows are looked for on surfaces between these heights; casters above still throw theirs
// down into it.
constexpr float kReceiversBottom = -1.0f;
constexpr float kReceiversTop = 8.0f;
// Casters this far beyond the fitted box towards the sun still throw shadows into it.
constexpr float kCasterReach = 60.0f;
// The box's sides are rounded up to whole steps of this many metres, so its texels keep their
// size from frame to frame.
constexpr float kExtentStep = 2.0f;
// Metres the depth range reaches past the view's either way when it is set, so that a camera
// moving about keeps it (and the kept layer) for a while; 24 bits of depth spare them easily.
constexpr float kDepthMargin = 10.0f;

// The corners of the view between the near plane and `distance`: the near four, then the far.
std::array<Vector3, 8> ViewCorners(const Vector3& position, const Quaternion& rotation,
                                   float fieldOfView, float aspect, float nearPlane,
                                   float distance) {
    float halfHeight = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        float depth = i < 4 ? nearPlane : std::max(distance, nearPlane + 1.0f);
        Vector3 local(((i & 1) ? 1.0f : -1.0f) * halfHeight * aspect * depth,
                      ((i & 2) ? 1.0f : -1.0f) * halfHeight * depth, depth);
        corners[i] = position + rotation * local;
    }
    return corners;
}

// The points that bound the view where it lies between the receiver heights: the view's twelve
// edges clipped to that slab. Returns how many were found, none when the view misses the slab.
int ViewNearTheGround(const std::array<Vector3, 8>& corners, std::array<Vector3, 24>& points) {
    static constexpr int kEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                          {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    int count = 0;
    for (const auto& edge : kEdges) {
        Vector3 a = corners[edge[0]];
        Vector3 b = corners[edge[1]];
        float from = 0.0f;
        float to = 1.0f;
        float rise = b.y - a.y;
        if (std::fabs(rise) < 1e-6f) {
            if (a.y < kReceiversBottom || a.y > kReceiversTop) continue;
        } else {
            float t0 = (kReceiversBottom - a.y) / rise;
            float t1 = (kReceiversTop - a.y) / rise;
            from = std::max(from, std::min(t0, t1));
            to = std::min(to, std::max(t0, t1));
            if (from > to) continue;
        }
        points[count++] = a + (b - a) * from;
        points[count++] = a + (b - a) * to;
    }
    return count;
}

}  // namespace

ShadowMap::Layer ShadowMap::MakeLayer(int size) {
    Layer layer;
    glGenTextures(1, &layer.texture);
    glBindTexture(GL_TEXTURE_2D, layer.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &layer.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.texture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return layer;
}

void ShadowMap::FreeLayer(Layer& layer) {
    if (layer.framebuffer == 0) return;
    glDeleteFramebuffers(1, &layer.framebuffer);
    glDeleteTextures(1, &layer.texture);
    layer = {};
}

ShadowMap::ShadowMap(int size) : size_(size), map_(MakeLayer(size)) {}

ShadowMap::~ShadowMap() {
    FreeLayer(map_);
    FreeLayer(kept_);
}

void ShadowMap::Fit(const Vector3& lightForward, const Vector3& cameraPosition,
                    const Quaternion& cameraRotation, float fieldOfView, float aspect,
                    float nearPlane, float distance) {
    std::array<Vector3, 8> corners =
        ViewCorners(cameraPosition, cameraRotation, fieldOfView, aspect, nearPlane, distance);
    std::array<Vector3, 24> points;
    int count = ViewNearTheGround(corners, points);
    if (count == 0) {
        std::copy(corners.begin(), corners.end(), points.begin());
        count = static_cast<int>(corners.size());
    }

    Vector3 forward = Normalized(lightForward);
    bool sameLight = forward == lightForward_;
    lightForward_ = forward;
    cameraPosition_ = cameraPosition;
    distance_ = distance;
    Vector3 up = std::fabs(forward.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    Matrix4x4 view = glm::lookAtLH(Vector3(0.0f), forward, up);
    Vector3 low(INFINITY);
    Vector3 high(-INFINITY);
    for (int i = 0; i < count; ++i) {
        Vector3 inLight = Vector3(view * Vector4(points[i], 1.0f));
        low = glm::min(low, inLight);
        high = glm::max(high, inLight);
    }
    Vector2 extent = glm::ceil((Vector2(high - low) + 1.0f) / kExtentStep) * kExtentStep;
    Vector2 texel = extent / static_cast<float>(size_);
    Vector2 center = (Vector2(low) + Vector2(high)) * 0.5f;
    Vector2 corner = glm::floor((center - extent * 0.5f) / texel);
    Vector2 start = corner * texel;
    texelWorldSize_ = std::max(texel.x, texel.y);
    float nearest = low.z - kCasterReach;
    bool depthHolds = sameLight && near_ < far_ && near_ <= nearest && far_ >= high.z &&
                      far_ - near_ <= high.z - nearest + 4.0f * kDepthMargin;
    if (!depthHolds) {
        near_ = nearest - kDepthMargin;
        far_ = high.z + kDepthMargin;
    }
    view_ = view;
    extent_ = extent;
    cornerX_ = static_cast<int>(corner.x);
    cornerY_ = static_cast<int>(corner.y);
    Matrix4x4 projection =
        glm::orthoLH_NO(start.x, start.x + extent.x, start.y, start.y + extent.y, near_, far_);
    lightViewProjection_ = projection * view;
}

bool ShadowMap::AlignKeptLayer() {
    int spare = 2 * kKeptMargin;
    bool covers = keptAligned_ && keptLight_ == lightForward_ && keptExtent_ == extent_ &&
                  keptNear_ == near_ && keptFar_ == far_ && cornerX_ - keptX_ >= 0 &&
                  cornerX_ - keptX_ <= spare && cornerY_ - keptY_ >= 0 &&
                  cornerY_ - keptY_ <= spare;
    if (covers) return false;
    keptAligned_ = true;
    keptLight_ = lightForward_;
    keptExtent_ = extent_;
    keptNear_ = near_;
    keptFar_ = far_;
    keptX_ = cornerX_ - kKeptMargin;
    keptY_ = cornerY_ - kKeptMargin;
    Vector2 texel = extent_ / static_cast<float>(size_);
    Vector2 start = Vector2(static_cast<float>(keptX_), static_cast<float>(keptY_)) * texel;
    Vector2 reach = texel * static_cast<float>(size_ + spare);
    keptViewProjection_ =
        glm::orthoLH_NO(start.x, start.x + reach.x, start.y, start.y + reach.y, near_, far_) *
        view_;
    return true;
}

bool ShadowMap::CastsWithinReach(const Vector3& center, float radius) const {
    // A light skimming the horizon throws shadows too long to bound.
    if (lightForward_.y > -0.05f) return true;
    float down = std::max(center.y + radius - kReceiversBottom, 0.0f) / -lightForward_.y;
    Vector3 start = center;
    Vector3 end = center + lightForward_ * down;
    Vector3 along = end - start;
    float length2 = Dot(along, along);
    float t = length2 > 0.0f ? Clamp01(Dot(cameraPosition_ - start, along) / length2) : 0.0f;
    return Distance(start + along * t, cameraPosition_) <= distance_ + radius;
}

Matrix4x4 ShadowMap::textureMatrix() const {
    Matrix4x4 toTexture =
        glm::translate(Matrix4x4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4x4(1.0f), Vector3(0.5f));
    return toTexture * lightViewProjection_;
}

void ShadowMap::BeginKeptLayer() {
    int keptSize = size_ + 2 * kKeptMargin;
    if (kept_.framebuffer == 0) kept_ = MakeLayer(keptSize);
    glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
    glViewport(0, 0, keptSize, keptSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BeginPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, map_.framebuffer);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    // The same texels at an offset: a copy, which a software renderer makes row by row.
    int x = cornerX_ - keptX_;
    int y = cornerY_ - keptY_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.framebuffer);
    glBlitFramebuffer(x, y, x + size_, y + size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, map_.framebuffer);
}

void ShadowMap::BindTexture(GLuint unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, map_.texture);
    // Textures made later in the pass (an effect's, at its first use) are bound where they are
    // made: on unit 0, not over the map, which the transparent meshes still sample.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine::gl
