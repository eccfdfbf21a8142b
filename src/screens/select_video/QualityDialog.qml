import QtQuick
import Partwise

// "Choose Quality": the message about the parts, one button per quality and Cancel, as a sheet
// rising from the bottom edge. `chosen` carries the quality's raw value.
ChoiceSheet {
    id: dialog

    // The four quality labels in quality order.
    property var labels: []
    // False when the video cannot be kept in the original quality: only the scaled ones are offered.
    property bool offersOriginal: true

    title: qsTr("Choose Quality")
    objectNamePrefix: "quality"
    choices: [
        { name: "original", label: labels[0] ?? "", hidden: !offersOriginal },
        { name: "fullHD", label: labels[1] ?? "" },
        { name: "hd", label: labels[2] ?? "" },
        { name: "compact", label: labels[3] ?? "" }
    ]
}
