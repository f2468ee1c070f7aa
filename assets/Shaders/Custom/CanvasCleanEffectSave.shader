// Bakes what "Custom/CanvasCleanEffect" shows.
#pragma from Custom/CanvasCleanEffect
#pragma name Custom/CanvasCleanEffectSave
