// Anchor of the window-system half of the platform layer; its parts live beside this file.
