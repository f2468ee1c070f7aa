#pragma from Custom/CanvasCleanEffectSave
