# The long tests, labelled "long" so that a quick round can leave them out (ctest -LE long):
# the stress runs, the large counts and every other test that takes over about 3 s under the
# sanitizers. Read by ctest after the tests found in the test programs. Each entry is the start
# of a test's name; one that starts no test's name any more is reported, so that the list
# cannot go stale unseen.
set(spandle_long_tests
  LibraryKill.ASaveKilledAtAnyMomentLeavesTheOldOrTheNewLibrary
  ProfileCount.SharedLayersCountAsOneThreadDoes
  ProfileCount.LargeCountsOfDistinctLetters
  ProfileCount.AgreesWithBruteForceOnRandomSmallPuzzles
  ProfileCount.HandMadeCasesAgreeWithTheSearch
  LayeredCount.WideLayersPastTwentyCells
  LayeredCount.AgreeWithBruteForceOnRandomSmallPuzzles
  LayeredCount.PairedLettersAgreeWithKindsAndSearch
  ExactCount.CrowdedRepeatedLettersAgreeWithBruteForce
  ExactVsRecursive.AgreeOnRandomPuzzles
  NextStep.StepsAloneSolveGeneratedPuzzles
  BySizeAndRules/GeneratedPuzzles.EveryPuzzleHasOneSolutionNeedsEveryGivenAndHasItsLevel/Size5Consec
  BySizeAndRules/GeneratedPuzzles.EveryPuzzleHasOneSolutionNeedsEveryGivenAndHasItsLevel/Size5Both
)
set(spandle_all_tests ${spandle_core_tests_TESTS} ${spandle_cli_tests_TESTS}
    ${spandle_app_tests_TESTS})
foreach(start IN LISTS spandle_long_tests)
  set(found FALSE)
  foreach(test IN LISTS spandle_all_tests)
    string(FIND "${test}" "${start}" at)
    if(at EQUAL 0)
      set_tests_properties("${test}" PROPERTIES LABELS long)
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    message(WARNING "tests/long_tests.cmake: no test is named ${start}")
  endif()
endforeach()
