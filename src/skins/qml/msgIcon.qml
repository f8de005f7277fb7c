import QtQuick 2.0

// A subscription row's icon: the picture named by the row's context
// property ImgPath, which the row sets after loading and may change.
Item {
    width: 45
    height: 45

    Image {
        anchors.fill: parent
        source: typeof ImgPath === "undefined" ? "" : ImgPath
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
    }
}
