/*
 * Measures the cost of a whole runtime frame over a fixed scene of sprites and UI elements.
 * BuildScene fills the current runtime, and BM_DrawFrame picks the display, builds the scene, runs
 * one untimed frame and then times identical ones. The display has to be chosen before the scene
 * is built and drawn. Both variants share the seed and the scene, so the difference between their
 * timings comes from the drawing backend.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kUiElements = 200;
constexpr const char* kShapes[] = {"circle", "blob", "ring", "roundedbox", "polygon", "arrow"};

// A world of sprites under a camera and a HUD of images, bars and labels over it.
void BuildScene() {
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(10.0f);
    cameraObject.transform().SetPosition({0, 0, -10});

    // Shape repeats every 6 sprites and sorting order every 4, so the same combination returns
    // every 12 sprites and the draw order keeps switching between shapes.
    for (int i = 0; i < kSprites; ++i) {
        auto& object = engine::GameObject::Create("Sprite");
        object.transform().SetPosition(
            {engine::Random::Range(-17.0f, 17.0f), engine::Random::Range(-10.0f, 10.0f), 0});
        object.transform().SetRotation(engine::Random::Range(0.0f, 360.0f));
        float size = engine::Random::Range(0.3f, 1.5f);
        object.transform().SetLocalScale({size, size, 1});
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        // The 6 must equal the number of entries in kShapes: a larger value would read past the
        // array, and a smaller one would leave shapes out.
        sprite.SetSprite(kShapes[i % 6]);
        sprite.SetColor(engine::Color::HSVToRGB(engine::Random::value(), 0.7f, 0.9f));
        sprite.SetSortingOrder(i % 4);
    }

    auto& canvas = engine::GameObject::Create("HUD").AddComponent<engine::Canvas>();
    for (int i = 0; i < kUiElements; ++i) {
        auto& object = engine::GameObject::Create("Element", &canvas.transform());
        auto& rect = engine::RectTransform::Of(object);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({120, 28});
        // Ten elements to a row, 125 apart across and 34 apart between rows, which leaves gaps of
        // 5 and 6 around the 120 by 28 size. Element 37 is in column 7 of row 3, at (895, 122).
        rect.SetAnchoredPosition(
            {static_cast<float>(20 + (i % 10) * 125), static_cast<float>(20 + (i / 10) * 34)});
        // Of each four elements one is a label and three are images, giving 50 labels and 150
        // images.
        if (i % 4 == 3) {
            auto& text = object.AddComponent<engine::Text>();
            text.SetText("Label " + std::to_string(i));
            text.SetFontSize(18);
        } else {
            auto& image = object.AddComponent<engine::Image>();
            // Only i % 4 == 1 is odd in this branch, so the radially filled elements below, with i
            // % 4 == 2, all use the circle.
            image.SetSprite(i % 2 ? "roundedbox" : "circle");
            image.SetColor({0.2f, 0.6f, 1.0f, 0.8f});
            if (i % 4 == 2) {
                image.SetType(engine::ImageType::Filled);
                image.SetFillMethod(engine::FillMethod::Radial360);
                // The index is even here, so the amounts are 0, 0.2, 0.4, 0.6 and 0.8; element 6
                // is filled to 0.6 and element 10 is empty.
                image.SetFillAmount(static_cast<float>(i % 10) / 10.0f);
            }
        }
    }
}

template <bool Software>
void BM_DrawFrame(benchmark::State& state) {
    // Declared ahead of the runtime, so the capture is still in place while the runtime is torn
    // down.
    engine::LogCapture quiet(true);
    engine::Runtime runtime;
    engine::Random::InitState(1);
    if (Software) {
        std::string error;
        if (!engine::Display::OpenOffscreen(1280, 720, &error)) {
            // Without a surface the benchmark is reported as skipped with the reason, and the
            // return comes before any scene is built or timed.
            state.SkipWithError(error.c_str());
            return;
        }
    } else {
        engine::Display::UseNull({1280, 720});
    }
    BuildScene();
    runtime.Frame(1.0f / 60.0f);  // textures and text lines uploaded once
    for (auto _ : state) runtime.Frame(1.0f / 60.0f);
    state.SetLabel(std::to_string(kSprites) + " sprites, " + std::to_string(kUiElements) + " UI elements");
}

// The whole frame drawn with SDL's software renderer into a 1280 × 720 surface.
BENCHMARK_TEMPLATE(BM_DrawFrame, true)->Name("SoftwareFrame")->Unit(benchmark::kMillisecond);
// Building the draw list alone (the null backend draws nothing).
BENCHMARK_TEMPLATE(BM_DrawFrame, false)->Name("DrawListOnly")->Unit(benchmark::kMillisecond);

}  // namespace
