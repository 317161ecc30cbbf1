// The rating panel: five stars that fill one by one up to the rating chosen, the chosen star
// spinning a moment, a feedback field for ratings below four, and the store page to rate on.
// Nothing of the rating is kept or sent.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

namespace gallop::game {

class RateUs : public Component {
    GALLOP_COMPONENT(RateUs)
public:
    Ref<ui::InputField> inputFeild;
    int targetRating = 3;
    std::string star_filled = "star";
    std::string star = "star_outline";
    std::vector<Ref<ui::Image>> stars; // star n is entry n - 1
    float rotationSpeed = 10.f;        // degrees a second; also how fast the spin changes
    float targetSpeed = 0.f;
    float speed = 0.f;
    static constexpr float kSpinFloor = 500.f;
    static constexpr float kStep = 0.1f;

    void OnStarClick(int stars);
    void RateThisGame();
    Routine ResetStars();

    int rating() const { return rating_; }

    void onStart() override;
    void onUpdate() override;

private:
    ui::Image* starImage(int n) const;
    int rating_ = 0;
};

} // namespace gallop::game
