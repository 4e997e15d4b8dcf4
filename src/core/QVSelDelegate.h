// The receiver of the picker's result. A screen that opens the picker derives from this beside its
// scene, names itself as the picker's delegate and removes the picker (child 100) itself in every
// override: the picker never removes itself.
#pragma once

class QVSelDelegate {
public:
    // A choice or a dismissal, with the mode's value.
    virtual void closeM(int v) { (void)v; }
    // A row of a scrolling list.
    virtual void closeM2(int mode, int row) {
        (void)mode;
        (void)row;
    }

protected:
    virtual ~QVSelDelegate() = default;
};
