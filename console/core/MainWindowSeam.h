#pragma once

namespace pultora {

// What start-up needs of the main window: to create and show it without
// waiting, and, when a second start asks, to restore, raise and activate it.
class MainWindowSeam {
public:
    virtual ~MainWindowSeam() = default;
    virtual void Show_Main() = 0;
    virtual void Raise_Main() = 0;
};

}
