# Sources of the served page, in the order they are assembled.
# Style sheets, joined into the page's one <style> element.
set(PAGE_STYLES
  css/page.css
  css/hilalmap.css
  css/sections.css
  css/daily.css
  css/calendar.css
)
# The city table, placed verbatim in the JSON block with the id cityData.
set(PAGE_CITY_DATA
  cities.json
)
# Main-script parts, joined in this order into the page's one inline classic
# script. Files under js/logic/ are pure: no DOM and no calls into js/ui/ (Node
# loads them for tests); files under js/ui/ wire the document and call the
# logic; js/ui/startup.js runs last.
set(PAGE_SCRIPTS
  js/logic/helpers.js
  js/logic/numbers.js
  js/logic/highlat.js
  js/logic/marks.js
  js/logic/lunar.js
  js/logic/khgt.js
  js/logic/location.js
  js/logic/land.js
  js/logic/hilalmap.js
  js/logic/export.js
  js/logic/mabims.js
  js/logic/hijri.js
  js/logic/presets.js
  js/logic/timetable.js
  js/logic/qibla.js
  js/logic/reminders.js
  js/ui/dom.js
  js/ui/location.js
  js/ui/theme.js
  js/ui/clock.js
  js/ui/schedule.js
  js/ui/compute.js
  js/ui/month.js
  js/ui/hilalmap.js
  js/ui/sections.js
  js/ui/download.js
  js/ui/daily.js
  js/ui/timetable.js
  js/ui/calendar.js
  js/ui/startup.js
)
