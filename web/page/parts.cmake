# Sources of the served page, in the order they are assembled.
# Style sheets, joined into the page's one <style> element.
set(PAGE_STYLES
  css/page.css
)
# The city table, placed verbatim in the JSON block with the id cityData.
set(PAGE_CITY_DATA
  cities.json
)
# Main-script parts, joined in this order into the page's one inline classic script.
# Files under js/ that touch no DOM at load time can be loaded by Node for tests.
set(PAGE_SCRIPTS
  js/main.js
)
