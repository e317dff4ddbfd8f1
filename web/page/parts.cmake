# Sources of the served page that are joined as they are (the scripts are
# bundled by esbuild from their entry modules, see web/CMakeLists.txt).
# Style sheets, joined in this order into the page's one <style> element.
set(PAGE_STYLES
  css/page.css
  css/hilalmap.css
  css/sections.css
  css/daily.css
  css/calendar.css
  css/hisab.css
  css/ephemeris.css
  css/landscape.css
  css/eclipse.css
  css/glance.css
)
# The city table, placed verbatim in the JSON block with the id cityData.
set(PAGE_CITY_DATA
  cities.json
)
