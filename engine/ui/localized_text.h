#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Text;

// Shows a phrase of the localisation in the Text on its object: in the current language, with
// its "{0}", "{1}" … arguments. While enabled it follows every refresh of the localisation;
// until a table has the phrase it shows the phrase name.
class LocalizedText : public Component {
public:
    const std::string& phraseName() const { return phraseName_; }
    void SetPhraseName(std::string phraseName);
    const std::vector<std::string>& arguments() const { return arguments_; }
    void SetArguments(std::vector<std::string> arguments);
    // Argument number index; the list grows with empty texts to reach it.
    void SetArgument(size_t index, std::string value);

    // The colour of the text it shows in.
    Color color() const;
    void SetColor(Color color);

    // The Text on its object, found on first use; null when there is none.
    Text* text() const;

    // Shows the phrase again, in the language current now.
    void UpdateLocalization();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string phraseName_;
    std::vector<std::string> arguments_;
    mutable Ref<Text> text_;
};

}  // namespace engine
