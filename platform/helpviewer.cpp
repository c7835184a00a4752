#include "platform/helpviewer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {

struct HelpSetup {
    const std::vector<HelpTopicDef>* topics = nullptr;
    QString indexFile = "index.html";
    QString usingFile = "usinghelp.html";
};

HelpSetup& Setup() {
    static HelpSetup setup;
    return setup;
}

HelpHandler& Handler() {
    static HelpHandler handler;
    return handler;
}

// A top-level window with a browser and the buttons a reader expects.
class CHelpWindow : public QWidget {
public:
    CHelpWindow() {
        setWindowTitle("Galeplot Help");
        resize(640, 560);
        m_browser = new QTextBrowser(this);
        m_browser->setSearchPaths({":/help"});
        m_browser->setOpenExternalLinks(false);
        auto* contents = new QPushButton("&Contents", this);
        auto* back = new QPushButton("&Back", this);
        auto* forward = new QPushButton("&Forward", this);
        auto* close = new QPushButton("Close", this);
        back->setEnabled(false);
        forward->setEnabled(false);
        connect(contents, &QPushButton::clicked, this,
                [this] { Show(":/help/" + Setup().indexFile); });
        connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
        connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
        connect(close, &QPushButton::clicked, this, &QWidget::close);
        connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
        connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
        connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
            const QString title = m_browser->documentTitle();
            setWindowTitle(title.isEmpty() ? "Galeplot Help" : "Galeplot Help - " + title);
        });
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(contents);
        buttons->addWidget(back);
        buttons->addWidget(forward);
        buttons->addStretch(1);
        buttons->addWidget(close);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(buttons);
        layout->addWidget(m_browser, 1);
    }

    void Show(const QString& file) {
        m_browser->setSource(QUrl("qrc" + file));
        // Over an open dialog (whose Help button brought us here) the viewer
        // must take input itself, or the dialog's modality would block it.
        QWidget* modal = QApplication::activeModalWidget();
        const Qt::WindowModality wanted =
            modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
        if (windowModality() != wanted) {
            hide();
            setWindowModality(wanted);
        }
        if (!m_placed) {
            // The first time, over the window that asked for help.
            if (QWidget* from = modal ? modal : QApplication::activeWindow())
                move(from->frameGeometry().center() - rect().center());
            m_placed = true;
        }
        show();
        raise();
        activateWindow();
    }

protected:
    // Escape closes it, as it closes any window opened to look something up;
    // the browser and the buttons leave the key to their window.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    QTextBrowser* m_browser;
    bool m_placed = false;
};

CHelpWindow*& Window() {
    static CHelpWindow* window = nullptr;
    return window;
}

} // namespace

void SetHelpTopics(const std::vector<HelpTopicDef>* topics, QString indexFile, QString usingFile) {
    Setup().topics = topics;
    Setup().indexFile = std::move(indexFile);
    Setup().usingFile = std::move(usingFile);
}

QString HelpFileFor(const HelpRequest& request) {
    const HelpSetup& setup = Setup();
    if (request.command == HelpCommand::HelpOnHelp)
        return ":/help/" + setup.usingFile;
    if (request.command == HelpCommand::Context && setup.topics)
        for (const HelpTopicDef& t : *setup.topics)
            if (t.context == request.context)
                return QString(":/help/") + t.file;
    return ":/help/" + setup.indexFile;
}

void WinHelp(unsigned context, HelpCommand command) {
    const HelpRequest request{command, context};
    if (Handler()) {
        Handler()(request);
        return;
    }
    if (!Window()) {
        Window() = new CHelpWindow;
        qAddPostRoutine([] {
            delete Window();
            Window() = nullptr;
        });
    }
    Window()->Show(HelpFileFor(request));
}

HelpHandler SetHelpHandler(HelpHandler handler) {
    HelpHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

QWidget* HelpViewerWindow() {
    return Window();
}
