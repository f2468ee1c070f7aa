#pragma from Custom/CanvasCleanEffect
