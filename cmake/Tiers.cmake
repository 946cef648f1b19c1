# The tiers of the source folders, lowest first: the platform (Shared/*, each folder above the
# ones before it, so the platform has no cycles); core; script; the world (its folders call each
# other as the game's subsystems do); the interface (the same among its folders); the program
# (MacSource). Read by the build, which gives each folder's library the include roots of its tier
# and those below only, and by the text check (CheckTiers.cmake). Every folder the layout plans
# is here, built yet or not.
set(VELTARA_PLATFORM_FOLDERS WindowsCompat Elements RenderStuff DirectXCompat GameWrapper)
set(VELTARA_WORLD_FOLDERS session map country military combat politics savefiles history ai)
set(VELTARA_INTERFACE_FOLDERS graphics mapview infowindows messages frontend reports multiplayer)
set(VELTARA_TIER_FOLDERS ${VELTARA_PLATFORM_FOLDERS} core script ${VELTARA_WORLD_FOLDERS}
    ${VELTARA_INTERFACE_FOLDERS} MacSource)

set(rank 0)
foreach(folder IN LISTS VELTARA_PLATFORM_FOLDERS)
  set(tier_${folder} ${rank})
  math(EXPR rank "${rank} + 1")
endforeach()
set(tier_core 10)
set(tier_script 20)
foreach(folder IN LISTS VELTARA_WORLD_FOLDERS)
  set(tier_${folder} 30)
endforeach()
foreach(folder IN LISTS VELTARA_INTERFACE_FOLDERS)
  set(tier_${folder} 40)
endforeach()
set(tier_MacSource 50)
set(tier_label_0 "platform (WindowsCompat)")
set(tier_label_1 "platform (Elements)")
set(tier_label_2 "platform (RenderStuff)")
set(tier_label_3 "platform (DirectXCompat)")
set(tier_label_4 "platform (GameWrapper)")
set(tier_label_10 "core")
set(tier_label_20 "script")
set(tier_label_30 "world")
set(tier_label_40 "interface")
set(tier_label_50 "program")

# The source folder of a tier folder below root ("Shared/X", "WindowsSources/X" or "MacSource").
function(veltara_folder_path root folder out)
  if(folder STREQUAL "MacSource")
    set(${out} "${root}/MacSource" PARENT_SCOPE)
  elseif(folder IN_LIST VELTARA_PLATFORM_FOLDERS)
    set(${out} "${root}/Shared/${folder}" PARENT_SCOPE)
  else()
    set(${out} "${root}/WindowsSources/${folder}" PARENT_SCOPE)
  endif()
endfunction()
