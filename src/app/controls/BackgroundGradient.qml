import Partwise

// The full-window background of every screen: the theme's background gradient from the top-leading
// corner to the bottom-trailing one. Place it first in a screen and anchor it to the whole window.
GradientFill {
    gradient: Theme.backgroundGradient
}
