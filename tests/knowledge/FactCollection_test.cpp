/*
 * Feeds messages to a FactCollector and checks the fact texts it builds. Statements about "you" go
 * to the personal facts and other statements go to the general facts. Questions, greetings and
 * commands are left out, and a repeated message is kept once. Noting the same user name twice adds
 * one line, and a new name adds another line at the end.
 */
#include "knowledge/FactCollection.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"

namespace zerelda {
namespace {

TEST_F(BrainFixture, FactsOfTheRunAreSortedAndNotRepeated) {
  FactCollector collector;
  collector.NoteUserName(shared.conversation, shared.memory);
  collector.NoteUserName(shared.conversation, shared.memory);
  for (TextView message : {U"The sky is blue.", U"The sky is blue.", U"You are nice.", U"Show history.",
                           U"What is this?.", U"Hello.", U"x=5.", U"Load the knowledge file."}) {
    collector.Collect(shared.conversation, shared.memory, message);
  }
  EXPECT_EQ(shared.memory.GeneralFactsText, U"The sky is blue.\r\n\r\nx=5.\r\n\r\n");
  EXPECT_EQ(shared.memory.PersonalFactsText, U"My name is Unknown.\r\n\r\nYou are nice.\r\n\r\n");
  shared.conversation.UserName = U"Bob";
  collector.NoteUserName(shared.conversation, shared.memory);
  EXPECT_TRUE(shared.memory.PersonalFactsText.ends_with(U"You are nice.\r\n\r\nMy name is Bob.\r\n\r\n"));
}

}  // namespace
}  // namespace zerelda
