.pragma library

// Text from outside (a device manager's password, a robot's name) placed
// into rich text: every character shows as itself, none is read as markup,
// so that no peer can add pictures, links or formatting to a view.
// Meant for element content, never for an attribute value.
function escaped(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                       .replace(/"/g, "&quot;")
}
