#pragma once

// Lends the gift widgets the chat area's horn chooser.
void registerChatGiftHooks();
