#include "core/ui/TeclasDaTela.h"

#include "core/util/DialogService.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QStyledItemDelegate>

#include <optional>

using namespace Qt::StringLiterals;

namespace vx::ui {

namespace {

bool ehEnter(const QKeyEvent *k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier));
}

// The line edit that takes the typing of a compound control (an editable
// combo, a spin or date box), where the keys arrive before the control sees
// them.
QLineEdit *edicaoInterna(QWidget *controle)
{
    if (auto *c = qobject_cast<QComboBox *>(controle))
        return c->lineEdit();
    if (qobject_cast<QAbstractSpinBox *>(controle))
        return controle->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

// The edit that holds the text of a field: the field itself, or the inner
// edit of a compound control; none for a control of another kind.
QLineEdit *edicaoDoTexto(QWidget *controle)
{
    if (QLineEdit *interna = edicaoInterna(controle))
        return interna;
    return qobject_cast<QLineEdit *>(controle);
}

// The text that stays around what is typed or pasted: the selection is
// replaced by it.
QString textoForaDaSelecao(const QLineEdit *e)
{
    QString t = e->text();
    if (e->hasSelectedText())
        t.remove(e->selectionStart(), e->selectionLength());
    return t;
}

// What a paste puts into a decimal field between `antes` and `depois`, or
// nothing when the field refuses it whole (the field keeps its text): the
// field is left with one number, one comma at most and no point after it.
// A text with its own comma keeps its points as thousands, as the program's
// lists show them ("1.234,56"), and so does one of several points and no
// comma ("1.234.567"); a single point without a comma is the decimal comma,
// as it is typed ("1.5" is one and a half, never fifteen). The blanks and
// the line end a copied cell brings are not part of the number. A field
// that refuses other keys refuses them pasted as well.
std::optional<QString> colagemDecimal(const QString &colado, const QString &antes, const QString &depois,
                                      bool recusaOutras, const QString &tambem)
{
    QString t = colado.trimmed();
    if (!t.contains(u',') && t.count(u'.') == 1 && !tambem.contains(u'.'))
        t.replace(u'.', u',');
    const QString resultado = antes + t + depois;
    const qsizetype virgula = resultado.indexOf(u',');
    if (virgula >= 0 && (resultado.indexOf(u',', virgula + 1) >= 0 || resultado.indexOf(u'.', virgula + 1) >= 0))
        return std::nullopt;
    if (recusaOutras)
        for (const QChar c : t)
            if (!c.isDigit() && c != u',' && c != u'.' && !tambem.contains(c))
                return std::nullopt;
    return t;
}

// What a paste puts into a digits-only field, or nothing when the field
// refuses it whole (the field keeps its text): the text as it came, every
// character of it a digit or one of `tambem`, as the same keys are typed.
// A blank is a key the field refuses, pasted or typed.
std::optional<QString> colagemDeDigitos(const QString &colado, const QString &tambem)
{
    for (const QChar c : colado)
        if (!c.isDigit() && !tambem.contains(c))
            return std::nullopt;
    return colado;
}

// A list open over the control takes Enter for itself: the choice is made
// before anything moves on.
bool listaAberta(QWidget *controle)
{
    if (auto *c = qobject_cast<QComboBox *>(controle)) {
        if (c->view() && c->view()->isVisible())
            return true;
        controle = c->lineEdit();
    }
    if (auto *e = qobject_cast<QLineEdit *>(controle))
        return e->completer() && e->completer()->popup() && e->completer()->popup()->isVisible();
    return false;
}

bool podeReceberFoco(const QWidget *w, const QWidget *janela)
{
    return !w->isWindow() && w->window() == janela && !w->focusProxy() && w->isEnabled() && w->isVisibleTo(janela)
        && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A cell editor of the declared columns gets the key rule of its grid, for
// as long as it lives; everything else the grid's own delegate does.
class DelegadoDasTeclas final : public QAbstractItemDelegate
{
public:
    DelegadoDasTeclas(std::function<void(QWidget *)> regra, const int &avisosAbertos, QAbstractItemDelegate *base,
                      QAbstractItemView *grade)
        : QAbstractItemDelegate(grade), m_regra(std::move(regra)), m_avisosAbertos(avisosAbertos), m_base(base),
          m_grade(grade)
    {
        // What the grid's own delegate says of an editor it made here
        // reaches the grid through this one, unless the grid still hears
        // that delegate itself (its delegate for other cells).
        connect(m_base, &QAbstractItemDelegate::commitData, this, [this](QWidget *editor) {
            if (!gradeOuveABase())
                emit commitData(editor);
        });
        connect(m_base, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget *editor, QAbstractItemDelegate::EndEditHint dica) {
                    if (!gradeOuveABase())
                        emit closeEditor(editor, dica);
                });
        connect(m_base, &QAbstractItemDelegate::sizeHintChanged, this, [this](const QModelIndex &indice) {
            if (!gradeOuveABase())
                emit sizeHintChanged(indice);
        });
    }

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        QWidget *editor = m_base->createEditor(pai, opcao, indice);
        if (editor)
            m_regra(editor);
        return editor;
    }
    void destroyEditor(QWidget *editor, const QModelIndex &indice) const override
    {
        m_base->destroyEditor(editor, indice);
    }
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        m_base->paint(p, opcao, indice);
    }
    QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        return m_base->sizeHint(opcao, indice);
    }
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        m_base->setEditorData(editor, indice);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        m_base->setModelData(editor, modelo, indice);
    }
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &opcao,
                              const QModelIndex &indice) const override
    {
        m_base->updateEditorGeometry(editor, opcao, indice);
    }
    bool editorEvent(QEvent *evento, QAbstractItemModel *modelo, const QStyleOptionViewItem &opcao,
                     const QModelIndex &indice) override
    {
        return m_base->editorEvent(evento, modelo, opcao, indice);
    }
    bool helpEvent(QHelpEvent *evento, QAbstractItemView *vista, const QStyleOptionViewItem &opcao,
                   const QModelIndex &indice) override
    {
        return m_base->helpEvent(evento, vista, opcao, indice);
    }
    QList<int> paintingRoles() const override { return m_base->paintingRoles(); }

protected:
    // The grid installs its delegate on the editor: Enter, Tab and Esc
    // commit or drop the value as the grid's own delegate does.
    // While a warning's box is up the editor loses the focus to it but stays
    // open, so that the key warned of still goes into it afterwards.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::FocusOut && m_avisosAbertos > 0)
            return false;
        return static_cast<QObject *>(m_base)->eventFilter(objeto, evento);
    }

private:
    bool gradeOuveABase() const
    {
        if (m_grade->itemDelegate() == m_base)
            return true;
        const QAbstractItemModel *modelo = m_grade->model();
        if (!modelo)
            return false;
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (m_grade->itemDelegateForColumn(c) == m_base)
                return true;
        for (int l = 0; l < modelo->rowCount(); ++l)
            if (m_grade->itemDelegateForRow(l) == m_base)
                return true;
        return false;
    }

    std::function<void(QWidget *)> m_regra;
    // The warnings' boxes of the grid's screen up at this moment.
    const int &m_avisosAbertos;
    QPointer<QAbstractItemDelegate> m_base;
    QAbstractItemView *m_grade;
};

// The editors of the column get `regra` when they are made; the column's
// own delegate keeps doing the rest.
void nosEditores(QAbstractItemView *grade, int coluna, const int &avisosAbertos,
                 std::function<void(QWidget *)> regra)
{
    QAbstractItemDelegate *base = grade->itemDelegateForColumn(coluna);
    if (!base)
        base = grade->itemDelegate();
    grade->setItemDelegateForColumn(coluna, new DelegadoDasTeclas(std::move(regra), avisosAbertos, base, grade));
}

} // namespace

bool AvancarFoco(QWidget *controle, bool adiante)
{
    QWidget *janela = controle->window();
    QWidget *w = controle;
    for (;;) {
        w = adiante ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == controle)
            return false;
        if (podeReceberFoco(w, janela) && !controle->isAncestorOf(w)) {
            w->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

TeclasDaTela::TeclasDaTela(QWidget *janela) : QObject(janela)
{
    setObjectName(u"TeclasDaTela"_s);
}

TeclasDaTela &TeclasDaTela::de(QWidget *tela)
{
    if (auto *t = tela->findChild<TeclasDaTela *>(u"TeclasDaTela"_s, Qt::FindDirectChildrenOnly))
        return *t;
    return *new TeclasDaTela(tela);
}

TeclasDaTela::Regras &TeclasDaTela::regras(QWidget *controle)
{
    auto it = m_regras.find(controle);
    if (it != m_regras.end())
        return *it;
    controle->installEventFilter(this);
    if (QLineEdit *interna = edicaoInterna(controle))
        interna->installEventFilter(this);
    connect(controle, &QObject::destroyed, this, [this](QObject *o) { m_regras.remove(o); });
    return m_regras[controle];
}

TeclasDaTela &TeclasDaTela::enterAvanca(const QList<QWidget *> &controles)
{
    for (QWidget *c : controles)
        regras(c).enterAvanca = true;
    return *this;
}

TeclasDaTela &TeclasDaTela::acimaVolta(const QList<QWidget *> &controles)
{
    for (QWidget *c : controles)
        regras(c).acimaVolta = true;
    return *this;
}

TeclasDaTela &TeclasDaTela::enterPassa(const QList<QWidget *> &controles)
{
    for (QWidget *c : controles)
        m_passados << c;
    return *this;
}

void TeclasDaTela::mover(QWidget *controle, bool adiante)
{
    QWidget *janela = controle->window();
    if (!AvancarFoco(controle, adiante))
        return;
    // Past the controls Enter does not stop at, once round the window at most.
    QList<QWidget *> vistos{controle};
    for (QWidget *f = janela->focusWidget(); f && m_passados.contains(f) && !vistos.contains(f);
         f = janela->focusWidget()) {
        vistos << f;
        if (!AvancarFoco(f, adiante))
            return;
    }
}

TeclasDaTela &TeclasDaTela::enterFaz(QWidget *controle, std::function<bool()> acao)
{
    regras(controle).acao = std::move(acao);
    return *this;
}

TeclasDaTela &TeclasDaTela::enterBusca(QLineEdit *caixa, std::function<void()> busca)
{
    regras(caixa).enterAvanca = true;
    return enterFaz(caixa, [caixa, busca = std::move(busca)] {
        if (caixa->text().trimmed().isEmpty())
            return true;
        busca();
        return false;
    });
}

TeclasDaTela &TeclasDaTela::decimal(QWidget *campo, const QString &recusa, const QString &tambem,
                                    const QString &legenda)
{
    Regras &r = regras(campo);
    r.numero = Numero::Decimal;
    r.virgula = true;
    r.recusa = recusa;
    r.legenda = legenda;
    r.tambem = tambem;
    return *this;
}

TeclasDaTela &TeclasDaTela::somenteDigitos(QWidget *campo, const QString &recusa, const QString &tambem)
{
    Regras &r = regras(campo);
    r.numero = Numero::Digitos;
    r.recusa = recusa;
    r.tambem = tambem;
    return *this;
}

TeclasDaTela &TeclasDaTela::colunasDecimais(QAbstractItemView *grade, const QList<int> &colunas,
                                            const QString &recusa)
{
    for (int c : colunas)
        nosEditores(grade, c, m_avisosAbertos, [this, recusa](QWidget *editor) { decimal(editor, recusa); });
    return *this;
}

TeclasDaTela &TeclasDaTela::colunasDeDigitos(QAbstractItemView *grade, const QList<int> &colunas,
                                             const QString &recusa)
{
    for (int c : colunas)
        nosEditores(grade, c, m_avisosAbertos, [this, recusa](QWidget *editor) { somenteDigitos(editor, recusa); });
    return *this;
}

TeclasDaTela &TeclasDaTela::avisa(QWidget *campo, const QString &aviso, const QString &legenda, const QString &tambem)
{
    Regras &r = regras(campo);
    r.numero = Numero::Aviso;
    r.recusa = aviso;
    r.legenda = legenda;
    r.tambem = tambem;
    if (auto *grade = qobject_cast<QAbstractItemView *>(campo); grade && grade->model())
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            nosEditores(grade, c, m_avisosAbertos, [this, aviso, legenda, tambem](QWidget *editor) {
                avisa(editor, aviso, legenda, tambem);
            });
    return *this;
}

bool TeclasDaTela::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if ((tipo != QEvent::KeyPress && tipo != QEvent::ChildPolished && tipo != QEvent::DragEnter
         && tipo != QEvent::DragMove && tipo != QEvent::Drop)
        || !objeto->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(objeto);
    QWidget *controle = m_regras.contains(w) ? w : nullptr;
    // The inner edit of a declared compound control.
    if (QWidget *dono = w->parentWidget(); !controle && dono && m_regras.contains(dono) && edicaoInterna(dono) == w)
        controle = dono;
    if (!controle)
        return false;
    if (tipo == QEvent::KeyPress)
        return tratar(controle, static_cast<QKeyEvent *>(evento), w);
    return colagemSemTeclas(controle, w, evento);
}

bool TeclasDaTela::tratar(QWidget *controle, QKeyEvent *tecla, QObject *alvo)
{
    const auto it = m_regras.constFind(controle);
    if (it == m_regras.constEnd())
        return false;
    const Regras r = *it;
    if (ehEnter(tecla) && (r.acao || r.enterAvanca)) {
        if (listaAberta(controle))
            return false;
        QPointer<QWidget> vivo(controle);
        const bool seguir = r.acao ? r.acao() : true;
        if (seguir && r.enterAvanca && vivo)
            mover(vivo, true);
        return true;
    }
    if (tecla->key() == Qt::Key_Up && r.acimaVolta && tecla->modifiers() == Qt::NoModifier && !listaAberta(controle)) {
        mover(controle, false);
        return true;
    }
    return r.numero != Numero::Livre && filtrarNumero(controle, r, tecla, alvo);
}

void TeclasDaTela::recusar(const Regras &r)
{
    if (r.recusa.isEmpty())
        return;
    if (r.legenda.isEmpty())
        MensagemOK(r.recusa);
    else
        MostraMensagem(r.recusa, r.legenda);
}

std::optional<QString> TeclasDaTela::colagem(const Regras &r, const QString &colado, const QString &antes,
                                             const QString &depois)
{
    if (r.numero == Numero::Digitos)
        return colagemDeDigitos(colado, r.tambem);
    return colagemDecimal(colado, antes, depois, recusaOutras(r), r.tambem);
}

bool TeclasDaTela::colar(QWidget *controle, const Regras &r)
{
    QLineEdit *e = edicaoDoTexto(controle);
    if (!e || e->isReadOnly())
        return false;
    const qsizetype inicio = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    const qsizetype fim = e->hasSelectedText() ? e->selectionEnd() : inicio;
    const std::optional<QString> colado =
        colagem(r, QGuiApplication::clipboard()->text(), e->text().left(inicio), e->text().mid(fim));
    if (!colado) {
        recusar(r);
        return true;
    }
    // An empty clipboard (one of blanks, in a decimal field) leaves the field
    // as it was. What passes the field's length is cut, as the field cuts
    // any paste.
    if (!colado->isEmpty())
        e->insert(*colado);
    return true;
}

bool TeclasDaTela::colagemSemTeclas(QWidget *controle, QWidget *alvo, QEvent *evento)
{
    const auto it = m_regras.constFind(controle);
    QLineEdit *e = edicaoDoTexto(controle);
    // A spin box's own validator judges what reaches it.
    if (it == m_regras.constEnd() || !colaPelaRegra(*it) || e != alvo || e->isReadOnly()
        || qobject_cast<QAbstractSpinBox *>(controle))
        return false;
    const Regras r = *it;
    if (evento->type() == QEvent::ChildPolished) {
        // The edit's own menu, about to show (the edit's right click, or an
        // editable list opening its edit's menu for it): its "paste" goes
        // through the same rule as Ctrl+V. The right click itself is left to
        // the edit and its screen, so a screen that gives the edit another
        // menu, or none, keeps that.
        auto *menu = qobject_cast<QMenu *>(static_cast<QChildEvent *>(evento)->child());
        if (!menu)
            return false;
        // Known by its caption, as the edit translates it, with the key
        // after a tab where the platform shows it, and by pasting into the
        // edit: a screen's own action of that name keeps its work.
        const QString legendaDeColar = QLineEdit::tr("&Paste");
        for (QAction *colagem : menu->actions()) {
            if (colagem->text() != legendaDeColar && !colagem->text().startsWith(legendaDeColar + u'\t'))
                continue;
            if (!colagem->disconnect(e))
                continue;
            connect(colagem, &QAction::triggered, this, [this, vivo = QPointer<QWidget>(controle)] {
                if (vivo && m_regras.contains(vivo))
                    colar(vivo, m_regras.value(vivo));
            });
        }
        return false;
    }
    // A text dragged in: one the field would refuse pasted is not taken (the
    // drag shows it cannot land); one it takes lands as a paste would, the
    // text dragged left where it came from. A text moved inside the field
    // keeps its commas.
    auto *arrasto = static_cast<QDropEvent *>(evento);
    if (arrasto->source() == e || !arrasto->mimeData()->hasText())
        return false;
    const int ponto = e->cursorPositionAt(arrasto->position().toPoint());
    const std::optional<QString> colado =
        colagem(r, arrasto->mimeData()->text(), e->text().left(ponto), e->text().mid(ponto));
    if (!colado) {
        arrasto->ignore();
        return true;
    }
    if (evento->type() != QEvent::Drop)
        return false;
    e->deselect();
    e->setCursorPosition(ponto);
    e->insert(*colado);
    arrasto->setDropAction(Qt::CopyAction);
    arrasto->accept();
    return true;
}

bool TeclasDaTela::filtrarNumero(QWidget *controle, const Regras &r, QKeyEvent *tecla, QObject *alvo)
{
    if (colaPelaRegra(r) && tecla->matches(QKeySequence::Paste))
        return colar(controle, r);
    const QString texto = tecla->text();
    if (texto.isEmpty() || tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QChar c = texto.at(0);
    if (!c.isPrint() || c.isDigit() || r.tambem.contains(c))
        return false;
    // One decimal comma: with a second one the text reads as no number. The
    // selection being typed over does not count, its comma goes with it.
    if (r.virgula && (c == u',' || c == u'.')) {
        if (const QLineEdit *e = edicaoDoTexto(controle); e && textoForaDaSelecao(e).contains(u',')) {
            recusar(r);
            return true;
        }
    }
    if (r.virgula && c == u',')
        return false;
    if (r.virgula && c == u'.') {
        // The comma, typed where the point was, into whatever takes the typing.
        QWidget *destino = edicaoInterna(controle);
        if (!destino || !destino->hasFocus())
            destino = controle;
        QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, tecla->modifiers() & Qt::KeypadModifier, u","_s,
                          tecla->isAutoRepeat(), tecla->count());
        QCoreApplication::sendEvent(destino, &virgula);
        return true;
    }
    if (r.numero == Numero::Aviso) {
        if (m_repassando)
            return false;
        // The box may outlive the control (a cell's editor the grid closes):
        // it is watched from before the box.
        QPointer<QObject> vivo(alvo);
        ++m_avisosAbertos;
        if (r.legenda.isEmpty())
            MensagemOK(r.recusa);
        else
            MostraMensagem(r.recusa, r.legenda);
        --m_avisosAbertos;
        // Then the key goes on as typed, to the control that was to take it
        // (when the box left it alive), past this rule and that of the
        // editor it may open.
        if (vivo) {
            m_repassando = true;
            QCoreApplication::sendEvent(vivo, tecla);
            m_repassando = false;
        }
        tecla->accept();
        return true;
    }
    // A decimal field without a message of its own leaves the other keys to
    // its validator; a digits-only one refuses them, saying why when it can.
    if (r.numero == Numero::Decimal && r.recusa.isEmpty())
        return false;
    recusar(r);
    return true;
}

} // namespace vx::ui
