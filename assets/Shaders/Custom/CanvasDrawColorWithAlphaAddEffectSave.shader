// Bakes the picture with its paint.
#pragma from Custom/CanvasDrawColorWithAlphaAddEffect
#pragma name Custom/CanvasDrawColorWithAlphaAddEffectSave
