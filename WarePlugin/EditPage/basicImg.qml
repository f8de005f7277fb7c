import QtQuick 2.0

// The basic page's main picture: the picture at the context property ImgPath
// while ImgShow holds, a placeholder while TextShow holds. The page sets them
// after loading, so until then none of them exists. The picture may be an
// address of the marketplace or a file from anywhere: it is loaded through
// the picture gate, and a refused one says why in its place.
Rectangle {
    id: root
    width: 150
    height: 150
    color: "#ffffff"
    border.color: "#cbcbcb"
    border.width: 1

    readonly property bool imageShown: typeof ImgShow !== "undefined" && ImgShow
    readonly property bool placeholderShown: typeof TextShow === "undefined" || TextShow
    readonly property string imagePath: typeof ImgPath === "undefined" ? "" : ImgPath

    Image {
        id: picture
        objectName: "mainImage"
        anchors.fill: parent
        anchors.margins: 1
        visible: root.imageShown
        source: root.imageShown && root.imagePath !== "" ? "image://checked/" + encodeURIComponent(root.imagePath) : ""
        sourceSize.width: 300
        sourceSize.height: 300
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: false
        smooth: true
    }

    Text {
        objectName: "placeholder"
        anchors.fill: parent
        visible: root.placeholderShown
        text: "商品主图\n800 × 800"
        color: "#999999"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
    }

    Text {
        objectName: "refusal"
        anchors.fill: parent
        anchors.margins: 4
        visible: picture.visible && picture.status === Image.Error
        text: visible && typeof pictureRefusals !== "undefined" ? pictureRefusals.reason(picture.source) : ""
        color: "#d9001b"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
    }
}
