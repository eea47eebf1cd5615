/*
 * Checks ExtractSubject through a fixture that sets the user's name to Bob and reads the subject
 * back from the shared conversation after each call. A table pairs sentences with the subject
 * expected. Another test shows that a noun added to the conversation's noun list is preferred and
 * also sets SubjectWord, and that it is matched with its case. The last test shows that an empty
 * text leaves the previous subject in place, while a sentence with nothing to take clears it.
 */
#include "knowledge/Subject.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"

namespace zerelda {
namespace {

class SubjectTest : public BrainFixture {
 protected:
  // The user's name is set before any case runs, so sentences that name Bob are read with that
  // name already known.
  SubjectTest() { shared.conversation.UserName = U"Bob"; }
  // ExtractSubject writes into the conversation rather than returning a value, so the result is
  // read from CurrentSubject afterwards; a call on an empty text leaves what was there before.
  Text SubjectOf(TextView sentence) {
    ExtractSubject(shared.conversation, sentence);
    return shared.conversation.CurrentSubject;
  }
};

TEST_F(SubjectTest, ExtractSubjectFindsWhatASentenceIsAbout) {
  const struct {
    TextView in;
    TextView out;
  } cases[] = {
      {U"Bob's dog is brown.", U"Bob's dog"},
      // The words before "is" fail the check, so the words after it are taken.
      {U"The dog is brown.", U"brown"},
      {U"Why are you sad?.", U"The reason you are sad"},
      {U"Why do you sing?.", U"The reason why you sing"},
      {U"Hello.", U"Hello"},
      {U"Why?.", U""},
      {U"Yes.", U""},
      {U"Big means large.", U"Big"},
      {U"Who is it?.", U"My name"},
      {U"Is it you who sings?.", U""},
      {U"What is the biggest city?.", U"the biggest city"},
      {U"Let us talk about the weather.", U"the weather"},
      {U"Tell me about Paris.", U"Paris"},
      {U"Do you know anything about cheese?.", U"cheese"},
      {U"Look, a big cat.", U"a big cat"},
      // The phrase after "a" is kept only when nothing better turns up.
      {U"I saw a big cat.", U"I"},
      {U"John has a red car.", U"John"},
      {U"John has red cars.", U"John's cars"},
      {U"What does Rex do?.", U"Rex"},
      {U"Can I go home?.", U"go home"},
      {U"I like cheese.", U"I"},
      {U"We went to the shops.", U"the shops"},
      {U"There are no fish in the sea.", U"The fish"},
  };
  // ToUtf8 makes the failing sentence readable in the test output.
  for (const auto& c : cases) EXPECT_EQ(SubjectOf(c.in), c.out) << ToUtf8(c.in);
}

TEST_F(SubjectTest, ExtractSubjectPrefersALearnedNoun) {
  shared.conversation.Nouns.Add(U"dog");
  EXPECT_EQ(SubjectOf(U"I saw the dog today."), U"the dog");
  EXPECT_EQ(shared.conversation.SubjectWord, U"dog");

  // A fresh NounList drops "dog", so only "Dog" is known and the lower-case word in the sentence
  // no longer matches; the subject falls back to "I".
  shared.conversation.Nouns = NounList();
  shared.conversation.Nouns.Add(U"Dog");
  EXPECT_EQ(SubjectOf(U"I saw the dog today."), U"I");
  EXPECT_EQ(shared.conversation.SubjectWord, U"I");
}

TEST_F(SubjectTest, ExtractSubjectOfAnEmptyTextChangesNothing) {
  shared.conversation.CurrentSubject = U"cats";
  EXPECT_EQ(SubjectOf(U""), U"cats");
  EXPECT_EQ(SubjectOf(U"Why?."), U"");
}

}  // namespace
}  // namespace zerelda
