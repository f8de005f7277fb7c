import QtQuick 2.0

// The images page's pictures, three to a row; the page drives it through
// the functions below and hears the rows' buttons through the signals. Files
// and addresses alike are loaded through the picture gate; a refused one
// says why in its cell.
Rectangle {
    id: root
    width: 470
    height: 300
    color: "#ffffff"

    signal signalSetMainBtnClicked(int row)
    signal signalDeleteBtnClicked(int row)

    function rowCount() { return images.count }

    // A local path is shown as a file; an address as it is.
    function addImage(path, isMain) {
        var text = String(path)
        var url = /^[a-zA-Z][a-zA-Z0-9+.-]+:\/\//.test(text) ? text : "file://" + (text.charAt(0) === "/" ? "" : "/") + text
        images.append({ "source": url, "isMain": isMain === true })
    }

    function deleteImage(row) {
        if (row >= 0 && row < images.count)
            images.remove(row)
    }

    function setMainImage(row) {
        for (var i = 0; i < images.count; ++i)
            images.setProperty(i, "isMain", i === row)
    }

    function clearImage() { images.clear() }

    ListModel { id: images }

    GridView {
        id: grid
        anchors.fill: parent
        anchors.margins: 5
        cellWidth: 152
        cellHeight: 144
        clip: true
        model: images

        delegate: Item {
            width: grid.cellWidth
            height: grid.cellHeight

            Rectangle {
                id: frame
                anchors.fill: parent
                anchors.margins: 4
                border.width: isMain ? 2 : 1
                border.color: isMain ? "#ff6600" : "#c0c0c0"

                Image {
                    id: picture
                    objectName: "picture"
                    anchors.fill: parent
                    anchors.margins: 3
                    anchors.bottomMargin: 26
                    source: "image://checked/" + encodeURIComponent(model.source)
                    sourceSize.width: 288
                    sourceSize.height: 288
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }

                Text {
                    objectName: "refusal"
                    anchors.fill: picture
                    visible: picture.status === Image.Error
                    text: visible && typeof pictureRefusals !== "undefined" ? pictureRefusals.reason(picture.source) : ""
                    color: "#d9001b"
                    font.pixelSize: 12
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                }

                Text {
                    visible: isMain
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.margins: 3
                    color: "#ffffff"
                    font.pixelSize: 12
                    text: qsTr("主图")
                    Rectangle { z: -1; anchors.fill: parent; anchors.margins: -2; color: "#ff6600" }
                }

                Row {
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottomMargin: 3
                    spacing: 8

                    Rectangle {
                        width: 56; height: 20; radius: 2
                        color: mainArea.containsMouse ? "#e0e0e0" : "#f0f0f0"
                        border.color: "#a0a0a0"
                        Text { anchors.centerIn: parent; font.pixelSize: 12; text: qsTr("设为主图") }
                        MouseArea {
                            id: mainArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: root.signalSetMainBtnClicked(index)
                        }
                    }
                    Rectangle {
                        width: 40; height: 20; radius: 2
                        color: deleteArea.containsMouse ? "#e0e0e0" : "#f0f0f0"
                        border.color: "#a0a0a0"
                        Text { anchors.centerIn: parent; font.pixelSize: 12; text: qsTr("删除") }
                        MouseArea {
                            id: deleteArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: root.signalDeleteBtnClicked(index)
                        }
                    }
                }
            }
        }
    }
}
