// Bakes the paint alone.
#pragma from Custom/CanvasDrawColorWithAlphaAddEffect
#pragma name Custom/CanvasDrawColorWithAlphaAddEffectSave1
#pragma set _PictureAlpha 0
