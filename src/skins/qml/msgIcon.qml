import QtQuick 2.0

// A subscription row's icon: the picture named by the row's context
// property ImgPath, which the row sets after loading and may change. It comes
// from the message service, so it is loaded through the picture gate, and a
// refused one says why in its place.
Item {
    width: 45
    height: 45

    Image {
        id: icon
        anchors.fill: parent
        source: typeof ImgPath === "undefined" || ImgPath === "" ? "" : "image://checked/" + encodeURIComponent(ImgPath)
        sourceSize.width: 90
        sourceSize.height: 90
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
    }

    Text {
        objectName: "refusal"
        anchors.fill: parent
        visible: icon.status === Image.Error
        text: visible && typeof pictureRefusals !== "undefined" ? pictureRefusals.reason(icon.source) : ""
        font.pixelSize: 9
        color: "#999999"
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
