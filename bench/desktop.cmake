# The desktop program's start-up time (launch to drawn), peak RSS and idle CPU against
# sgt-fifteen, under Xvfb; `make bench` runs it.
add_executable(frame_watch ${CMAKE_CURRENT_LIST_DIR}/frame_watch.cpp)
if(TARGET komayuki)
  add_executable(qt_floor ${CMAKE_CURRENT_LIST_DIR}/qt_floor.cpp)
  target_link_libraries(qt_floor PRIVATE Qt6::Widgets)
  add_custom_target(
    run_bench_desktop
    COMMAND env KOMAYUKI_FRAMEBUFFER=1 bash ${PROJECT_SOURCE_DIR}/tools/with-xvfb.sh bash
            ${CMAKE_CURRENT_LIST_DIR}/desktop.sh $<TARGET_FILE:frame_watch> $<TARGET_FILE:komayuki> 11
            $<TARGET_FILE:qt_floor>
    DEPENDS komayuki frame_watch qt_floor
    USES_TERMINAL
    COMMENT "Desktop start-up benchmark")
  add_dependencies(bench run_bench_desktop)
endif()

# The real window played at random for a while.
include(${CMAKE_CURRENT_LIST_DIR}/monkey.cmake)
