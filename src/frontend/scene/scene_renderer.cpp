/*
 * Turns the engine's scene into OpenGL draw calls, one frame per Render(). Render() clears the
 * target, works out the light and the view, then has collectors gather mesh instances, billboards
 * and colour marks, each drawn right after it is gathered. Instances of the whole frame share one
 * buffer, and a batch finds its own by its first index. The light and the statistics are shared by
 * all the steps, and so is GL state: the quads draw with the blending and depth settings that
 * DrawMeshes leaves behind. Initialize() has to succeed before the first Render().
 */
#include "frontend/scene/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "frontend/gl/gl.h"
#include "frontend/gl/gl_program.h"
#include "frontend/gl/gl_textures.h"
#include "frontend/gl/gpu_meshes.h"
#include "frontend/scene/billboards.h"
#include "frontend/scene/colour_marks.h"
#include "frontend/scene/mesh_batches.h"
#include "frontend/scene/scene_light.h"
#include "frontend/scene/scene_shaders.h"
#include "frontend/scene/view_frustum.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/render_scene.h"

namespace thumparo {

namespace {

namespace shaders = scene_shaders;

// glUniform calls write to the program in use, not to the one the name was looked up in, so
// `program` must be in use already.
void SetVec3(GlProgram& program, const char* name, const Vec3& value) {
  glUniform3fv(program.Uniform(name), 1, glm::value_ptr(value));
}

}  // namespace

struct SceneRenderer::Impl {
  GlProgram sky, surface, quads;
  // The sky's triangle has no vertex attributes, but the core profile still refuses to draw
  // without a vertex array bound.
  GLuint emptyVao = 0;
  // Holds the instances of all batches and then the blob shadows; DrawMeshes refills it each
  // frame.
  GLuint instanceBuffer = 0;
  // Shared by the billboards and the colour marks, which each replace its contents just before
  // they draw.
  GLuint quadVao = 0, quadBuffer = 0;
  GpuMeshes meshes;
  GlTextureCache textures;
  MeshBatches meshBatches;
  Billboards billboards;
  ColourMarks colourMarks;
  RenderStats stats;
  SceneLight light;  // this frame's

  // Per-frame scratch, kept to reuse its memory.
  std::vector<Instance> uploadScratch;

  // Deletes GL objects, so the context they were made in must still be current. Names stay 0 if
  // Initialize() stopped early.
  ~Impl() {
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    if (quadVao) glDeleteVertexArrays(1, &quadVao);
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    if (quadBuffer) glDeleteBuffers(1, &quadBuffer);
  }

  // Stops at the first shader program that does not build, with the reason left in `error`; the
  // buffers are made only once all three have built.
  bool Initialize(std::string& error) {
    if (!sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    if (!surface.Build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment, error))
      return false;
    if (!quads.Build("billboard", shaders::kQuadVertex, shaders::kQuadFragment, error))
      return false;
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &instanceBuffer);
    meshes.Initialize();

    glGenVertexArrays(1, &quadVao);
    glBindVertexArray(quadVao);
    glGenBuffers(1, &quadBuffer);
    // The buffer must be bound before the pointers below are set: each glVertexAttribPointer call
    // records the buffer bound at that moment. Slots 0, 1 and 2 are the locations kQuadVertex
    // declares. Refilling the buffer later keeps these records valid.
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);

    billboards.Initialize();
    // GL holds an error flag until it is read, so one check here speaks for the set-up calls
    // above.
    const GLenum problem = glGetError();
    if (problem != GL_NO_ERROR) {
      error = "scene renderer: GL error " + std::to_string(problem) + " while setting up";
      return false;
    }
    return true;
  }

  // The haze, which the surfaces and the billboards share.
  void SetHaze(GlProgram& program, const Vec3& eye) {
    SetVec3(program, "uCamera", eye);
    SetVec3(program, "uSkyTop", light.skyTop);
    SetVec3(program, "uSkyBottom", light.skyBottom);
    // The colour is a vec4 in the shaders, hence the added 1. uFog packs the switch, start and end
    // into one vector; the shaders compare its x with 0.5.
    glUniform4fv(program.Uniform("uFogColor"), 1, glm::value_ptr(Vec4(light.fogColour, 1)));
    glUniform3f(program.Uniform("uFog"), light.fog ? 1.0f : 0.0f, light.fogStart, light.fogEnd);
  }

  void SetLight(GlProgram& program) {
    SetVec3(program, "uLight", light.toLight);
    SetVec3(program, "uKey", light.key);
    SetVec3(program, "uFill", light.fill);
    SetVec3(program, "uRim", light.rim);
    SetVec3(program, "uOcclusion", light.occlusion);
    glUniform1f(program.Uniform("uReflection"), light.reflection);
  }

  // Valid only after DrawMeshes has filled the instance buffer and set `firstInBuffer`.
  void DrawBatch(const Batch& batch) {
    DrawInstances(batch.key, batch.firstInBuffer, batch.instances.size());
  }

  // Draws `count` instances of one mesh, starting at instance `first` of the shared buffer. The
  // surface program must be in use and texture unit 0 active, as DrawMeshes arranges.
  void DrawInstances(const BatchKey& key, size_t first, size_t count) {
    glUniform1i(surface.Uniform("uKind"), key.kind);
    glUniform1i(surface.Uniform("uTwoSided"), key.twoSided ? 1 : 0);
    glUniform4fv(surface.Uniform("uTiling"), 1, glm::value_ptr(key.tiling));
    glBindTexture(GL_TEXTURE_2D, key.texture);
    // With culling off the back faces are shaded too; uTwoSided makes the shader turn their
    // normals towards the camera.
    if (key.twoSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    BindInstances(*key.mesh, first);
    // The offset into the index buffer is in bytes: a mesh whose first index is 300 starts at byte
    // 1200.
    glDrawElementsInstanced(GL_TRIANGLES, key.mesh->indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(key.mesh->firstIndex * sizeof(uint32_t)),
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(count);
    // Ten instances of a mesh with 36 indices count as 120 triangles. Sky, billboards and colour
    // marks add none.
    stats.triangles += static_cast<int>(count) * (key.mesh->indexCount / 3);
  }

  // Points the mesh's per-instance attributes at the batch's part of the buffer. OpenGL 3.3 has no
  // base-instance draw, so the start has to go into the pointers, and they are set again for every
  // draw because the vertex array keeps those of the last one.
  void BindInstances(const GpuMesh& mesh, size_t first) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t base = first * sizeof(Instance);
    // A matrix attribute takes one slot per column: slots 3 to 6, 16 bytes apart, so column 2
    // starts at base + 32. This needs the matrix to be the first thing in Instance.
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<const void*>(base + c * sizeof(Vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, shadow)));
  }

  // The sky's colours are the light's, which took them from the sky material.
  void DrawSky(const Mat4& viewProjection, const Vec3& eye) {
    sky.Use();
    // Lets the vertex shader take the corners of the screen back to world points on the far plane,
    // from which each pixel gets its viewing direction.
    const Mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(sky.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(sky.Uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform4fv(sky.Uniform("uTop"), 1, glm::value_ptr(Vec4(light.skyTop, 1)));
    glUniform4fv(sky.Uniform("uBottom"), 1, glm::value_ptr(Vec4(light.skyBottom, 1)));
    // At the far plane, behind whatever the depth buffer holds.
    glEnable(GL_DEPTH_TEST);
    // The triangle lies at depth 1, exactly what the clear wrote; GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
  }

  // Opaque batches near to far, the sky behind them, then the blob shadows and the see-through
  // batches far to near.
  void DrawMeshes(Engine& engine, const Mat4& viewProjection, const Vec3& eye,
                  const Material* skyMaterial) {
    // The two loops below depend on this order: all opaque batches must come before the first
    // blended one.
    meshBatches.OrderForDrawing();
    const std::vector<Instance>& blobs = meshBatches.Blobs();
    // One upload for every instance of the frame.
    size_t total = blobs.size();
    for (const Batch& batch : meshBatches.Batches()) total += batch.instances.size();
    uploadScratch.clear();
    uploadScratch.reserve(total);
    for (Batch& batch : meshBatches.Batches()) {
      // Counted in instances, not bytes. With batches of 3 and 5 instances and 2 blobs, the
      // batches start at 0 and 3 and the blobs at 8.
      batch.firstInBuffer = uploadScratch.size();
      uploadScratch.insert(uploadScratch.end(), batch.instances.begin(), batch.instances.end());
    }
    const size_t blobFirst = uploadScratch.size();
    uploadScratch.insert(uploadScratch.end(), blobs.begin(), blobs.end());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploadScratch.size() * sizeof(Instance)),
                 uploadScratch.data(), GL_STREAM_DRAW);

    surface.Use();
    glUniformMatrix4fv(surface.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    SetLight(surface);
    glUniform1f(surface.Uniform("uTime"), static_cast<float>(engine.GetTime().time));
    glUniform1i(surface.Uniform("uTexture"), 0);
    SetHaze(surface, eye);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    std::vector<Batch>& batches = meshBatches.Batches();
    auto batch = batches.begin();
    // Stops at the first blended batch; the iterator is kept, and the last loop goes on from
    // there.
    for (; batch != batches.end() && !batch->key.blended; ++batch) DrawBatch(*batch);

    // Without a sky material the clear colour stays visible behind the scene.
    if (skyMaterial) DrawSky(viewProjection, eye);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against the opaque depth but write none, so they
    // cannot hide what is blended after them.
    glDepthMask(GL_FALSE);
    // DrawSky switched programs. The uniforms set above belong to the surface program and are
    // still in place.
    surface.Use();
    if (!blobs.empty()) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Pulls the discs slightly towards the eye in depth, so that they do not flicker against
      // ground in the same plane.
      glPolygonOffset(-1, -1);
      // The blob shader reads no texture, so the plain white one only fills the key; the tiling is
      // scale 1, offset 0.
      DrawInstances({&meshes.BlobDisc(), shaders::kBlobShadow, textures.White(), Vec4(1, 1, 0, 0),
                     true, true},
                    blobFirst, blobs.size());
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    for (; batch != batches.end(); ++batch) DrawBatch(*batch);
  }

  // Camera-facing quads in world space, one upload for all of them.
  void UseQuads(const Mat4& viewProjection, const Vec3& eye,
                const std::vector<QuadVertex>& vertices) {
    // Blending on, depth writes off and texture unit 0 active are taken over from DrawMeshes, so
    // this must come after it.
    glDisable(GL_CULL_FACE);
    quads.Use();
    glUniformMatrix4fv(quads.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform1i(quads.Uniform("uTexture"), 0);
    SetHaze(quads, eye);
    glBindVertexArray(quadVao);
    // A vertex array does not bring back the GL_ARRAY_BUFFER binding, which the upload needs.
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)),
                 vertices.data(), GL_STREAM_DRAW);
  }

  void DrawColourMarks(const Mat4& viewProjection, const Vec3& eye) {
    const std::vector<QuadVertex>& vertices = colourMarks.Vertices();
    if (vertices.empty()) return;
    UseQuads(viewProjection, eye, vertices);
    glBindTexture(GL_TEXTURE_2D, colourMarks.Texture());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats.drawCalls;
    // Six vertices, two triangles, make one quad: 12 vertices count as 2 instances.
    stats.instances += static_cast<int>(vertices.size() / 6);
  }

  void DrawBillboards(const Mat4& viewProjection, const Vec3& eye) {
    const std::vector<QuadVertex>& vertices = billboards.Vertices();
    if (vertices.empty()) return;
    UseQuads(viewProjection, eye, vertices);
    // All groups lie in the one uploaded buffer; each is a range of vertices with a texture of its
    // own.
    for (const QuadGroup& group : billboards.Groups()) {
      glBindTexture(GL_TEXTURE_2D, group.texture);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(group.first),
                   static_cast<GLsizei>(group.count));
      ++stats.drawCalls;
      stats.instances += static_cast<int>(group.count / 6);
    }
  }

  void Render(Engine& engine, int width, int height) {
    stats = {};
    glViewport(0, 0, width, height);
    // glClear obeys the scissor and the write masks, so whatever was drawn before must not leave
    // them limiting it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    RenderScene& scene = engine.GetRender();
    Camera* camera = scene.MainCamera();
    const Color background = camera ? camera->backgroundColor : Color(0.19f, 0.30f, 0.47f, 1);
    light = LightOf(scene, background);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Comes after the clear, so a scene without a camera still gives an even background. The
    // statistics then stay at zero.
    if (width <= 0 || height <= 0 || !camera) return;

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float farPlane = DrawDistance(camera->nearClipPlane, camera->farClipPlane,
                                        scene.FogEnabled(), scene.FogEnd());
    const float halfView = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    // Left-handed, with depth from -1 to 1, the clip range GL uses by default; the sky's z of 1 is
    // the far plane in it.
    const Mat4 projection = glm::perspectiveLH_NO(glm::radians(camera->fieldOfView), aspect,
                                                  camera->nearClipPlane, farPlane);
    const Mat4 viewProjection = projection * camera->ViewMatrix();
    const Vec3 eye = camera->GetTransform().Position();
    // The last value is the height in pixels of one unit at distance 1. With 1080 pixels and a 60
    // degree view it is 540 / 0.577, about 935, so at 10 units about 94. The floor of 1e-4 keeps a
    // zero field of view from dividing by zero.
    const FrameView view{Frustum(viewProjection), eye,
                         static_cast<float>(height) * 0.5f / std::max(halfView, 1e-4f)};
    stats.farPlane = farPlane;

    meshBatches.Collect(engine, view, meshes, textures);
    stats.figures = meshBatches.Figures();
    stats.lowDetailFigures = meshBatches.LowDetailFigures();
    DrawMeshes(engine, viewProjection, eye, scene.SkyMaterial().get());
    billboards.Collect(engine, *camera, view.frustum, textures);
    DrawBillboards(viewProjection, eye);
    const Quat turn = camera->GetTransform().Rotation();
    // The camera's right and up axes in world space, from its rotation.
    colourMarks.Collect(engine, view.frustum,
                        {eye, turn * Vec3(1, 0, 0), turn * Vec3(0, 1, 0), view.pixelsPerUnit,
                         static_cast<float>(height)});
    DrawColourMarks(viewProjection, eye);

    // Depth writes go back on, since a later depth clear would do nothing without them, and no
    // vertex array stays bound for other code to alter.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    // The driver starts on the 3D frame while the UI over it is still being laid out.
    glFlush();
    textures.Sweep();
    billboards.EndFrame();
  }
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can delete Impl only where the type is complete.
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Initialize(std::string& error) {
  return impl_->Initialize(error);
}

void SceneRenderer::Render(Engine& engine, int width, int height) {
  impl_->Render(engine, width, height);
}

// A copy of the last Render()'s counts; all zero before the first.
RenderStats SceneRenderer::LastStats() const {
  return impl_->stats;
}

}  // namespace thumparo
