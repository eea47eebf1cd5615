// The brain's own small steps: bans, the test command, saving the memory,
// shutting down, permission to swear, the shortcut commands and the plain
// acknowledgement.
#pragma once

namespace zerelda {

class SmartArse;

void DontSayThat(SmartArse& b);
void SpeakYourMindHandler(SmartArse& b);
void Test(SmartArse& b);
void SaveMemory(SmartArse& b);
void Shutdown(SmartArse& b);
void SwearPermissionHandler(SmartArse& b);
void AcknowledgeStatement(SmartArse& b);
// The shortcut commands, tried by DontSayThat after the ban request.
void ShortcutCommands(SmartArse& b);
}  // namespace zerelda
