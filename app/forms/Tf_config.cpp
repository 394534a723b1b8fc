/*
 * Builds the general settings dialog from the table ConfiguracaoGeral::Ajustes(), so one list
 * drives which widgets exist, how they are filled and how they are read back. The constructor runs
 * montar, which creates and registers a widget per setting, and then FormShow, which reads the
 * stored row into m_lida and displays it. Confirming collects the widget values through
 * valorDigitado, merges them with m_lida and the configuration in force, writes the result and
 * then makes it current. All three passes switch on the same Campo kind, so a new kind has to be
 * handled consistently in each.
 */
#include "app/forms/Tf_config.h"

#include "core/ui/TeclasDaTela.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/ConfiguracaoGeral.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/CflSys.h"
#include "core/util/Error.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

namespace vx::app::forms {

using namespace Qt::StringLiterals;
using shell::AjusteGeral;
using shell::ConfiguracaoGeral;
using Campo = AjusteGeral::Campo;

namespace {

// Both maps are keyed by the upper-case column, so "FaturamentoPorNF" and "FATURAMENTOPORNF" find
// the same entry. Insertions and lookups must both pass through here.
QString chave(const QString &coluna)
{
    return coluna.toUpper();
}

} // namespace

Tf_config::Tf_config(shell::IContextoDoMenu &contexto, QWidget *parent, QString impressoraModo)
    : QDialog(parent), impressora_modo(std::move(impressoraModo)), m_ctx(contexto)
{
    setObjectName(u"f_config"_s);
    setWindowTitle(u"Configurações Gerais"_s);
    if (impressora_modo.isEmpty()) {
        try {
            impressora_modo = TCflSys::carregar().linha(1).trimmed();
        } catch (const Error &) {
            // An unreadable line file keeps the designed size of the editor.
        }
    }
    // The order matters: FormShow dereferences the widgets that montar creates, among them
    // obslongpad and the CODCARTEIRA combo.
    montar();
    FormShow();
}

Tf_config::~Tf_config() = default;

// Returns the widget that holds the value, not the box around it, or null for an unknown column.
// Inside the class, "Campo(" calls this method while "Campo::" still names the enum of kinds,
// because name lookup before "::" ignores functions.
QWidget *Tf_config::Campo(const QString &coluna) const
{
    const auto it = m_campos.find(chave(coluna));
    return it == m_campos.end() ? nullptr : it->second;
}

// Check boxes and the Ambiente group carry their own caption and get no entry in m_legendas, so
// this returns null for them.
QLabel *Tf_config::Legenda(const QString &coluna) const
{
    const auto it = m_legendas.find(chave(coluna));
    return it == m_legendas.end() ? nullptr : it->second;
}

// Creates the pages, then one widget per setting in table order, then the button bar. It fills no
// stored values, apart from the option lists of the combos, which must exist before FormShow
// selects in them.
void Tf_config::montar()
{
    // Every edit moves on with Enter; the numeric ones take digits and the
    // comma alone.
    ui::TeclasDaTela &teclas = ui::TeclasDaTela::de(this);
    Session &conexao = m_ctx.DM().Conexao();
    auto *raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1);

    // Layout state of one tab: a form for ungrouped settings, a form per named group, and a
    // two-column grid for ungrouped check boxes with the count of those placed so far.
    struct Pagina
    {
        QVBoxLayout *lay = nullptr;
        QFormLayout *form = nullptr;
        QGridLayout *caixas = nullptr;
        int nCaixas = 0;
        std::map<QString, QFormLayout *> grupos;
    };
    // The table's pagina indexes this array directly, so it must stay within 0 to 2, and
    // PaginasDaTela() must supply at least three titles.
    Pagina paginas[3];
    for (int p = 0; p < 3; ++p) {
        auto *rolagem = new QScrollArea(PageControl1);
        rolagem->setWidgetResizable(true);
        auto *w = new QWidget(rolagem);
        paginas[p].lay = new QVBoxLayout(w);
        paginas[p].form = new QFormLayout;
        paginas[p].caixas = new QGridLayout;
        paginas[p].lay->addLayout(paginas[p].form);
        rolagem->setWidget(w);
        PageControl1->addTab(rolagem, ConfiguracaoGeral::PaginasDaTela().at(p));
    }
    auto formDe = [&paginas, this](const AjusteGeral &a) -> QFormLayout * {
        Pagina &p = paginas[a.pagina];
        if (a.setting.group.isEmpty())
            return p.form;
        // operator[] inserts a null pointer the first time a group is named on a page; the group
        // box is created then and reused for later settings. Group boxes therefore appear in the
        // order the table first mentions them, and the same name on two pages gives two boxes.
        auto &g = p.grupos[a.setting.group];
        if (!g) {
            auto *caixa = new QGroupBox(a.setting.group, this);
            g = new QFormLayout(caixa);
            p.lay->addWidget(caixa);
        }
        return g;
    };

    for (const AjusteGeral &a : ConfiguracaoGeral::Ajustes()) {
        const QString col = a.coluna();
        // campo is the widget that is registered and read; linha, when set, is the container that
        // goes into the form in its place.
        QWidget *campo = nullptr;
        QWidget *linha = nullptr;
        switch (a.campo) {
        case Campo::Marca: {
            auto *b = new QCheckBox(a.legenda(), this);
            campo = b;
            if (a.setting.group.isEmpty()) {
                Pagina &p = paginas[a.pagina];
                // Fills the grid left to right: with two boxes already placed, nCaixas is 2 and
                // the next goes to row 1, column 0.
                p.caixas->addWidget(b, p.nCaixas / 2, p.nCaixas % 2);
                ++p.nCaixas;
            } else {
                formDe(a)->addRow(QString(), b);
            }
            break;
        }
        case Campo::Ambiente: {
            auto *grupo = new QGroupBox(a.legenda(), this);
            auto *h = new QHBoxLayout(grupo);
            // Creation order is a contract: FormShow and valorDigitado find these buttons with
            // findChildren, taking Produção at index 0 and Homologação at index 1.
            auto *producao = new QRadioButton(u"Produção"_s, grupo);
            auto *homologacao = new QRadioButton(u"Homologação"_s, grupo);
            homologacao->setObjectName(u"Homologacao"_s);
            h->addWidget(producao);
            h->addWidget(homologacao);
            campo = grupo;
            paginas[a.pagina].lay->addWidget(grupo);
            break;
        }
        case Campo::Lista:
        case Campo::Pagamento:
        case Campo::Condicao:
        case Campo::Carteira: {
            auto *cb = new QComboBox(this);
            cb->setEditable(a.campo == Campo::Carteira);
            if (a.campo == Campo::Lista)
                cb->addItems(a.opcoes);
            if (a.campo == Campo::Pagamento || a.campo == Campo::Condicao) {
                // The combo shows the description and keeps the code as an int in the item data.
                // FormShow searches that data with an int too, so the two types must agree.
                QSqlQuery q = conexao.exec(a.campo == Campo::Pagamento
                                               ? u"SELECT CDTPG, DETPG FROM T_TPGTO ORDER BY DETPG"_s
                                               : u"SELECT CDFPG, DEFPG FROM T_FPGTO ORDER BY DEFPG"_s);
                while (q.next())
                    cb->addItem(q.value(1).toString(), q.value(0).toInt());
            }
            campo = cb;
            break;
        }
        case Campo::TextoLongo: {
            auto *caixa = new QWidget(this);
            auto *v = new QVBoxLayout(caixa);
            v->setContentsMargins(0, 0, 0, 0);
            v->addWidget(new QLabel(u"*** NO FINAL DA LINHA PRESSIONE O ENTER ***"_s, caixa));
            obslongpad = new QPlainTextEdit(caixa);
            obslongpad->setLineWrapMode(QPlainTextEdit::NoWrap);
            v->addWidget(obslongpad);
            lbPosicao = new QLabel(u"1:1"_s, caixa);
            v->addWidget(lbPosicao);
            connect(obslongpad, &QPlainTextEdit::cursorPositionChanged, this, &Tf_config::AtualizarPosicao);
            campo = obslongpad;
            linha = caixa;
            break;
        }
        default: {
            auto *e = new QLineEdit(this);
            // A maximum of zero leaves QLineEdit's default length limit in place.
            if (a.setting.maximum > 0)
                e->setMaxLength(a.setting.maximum);
            if (a.campo == Campo::Segredo) {
                e->setEchoMode(QLineEdit::Password);
                // textEdited fires for typing by the user but not for clear() or setText(), so
                // filling the dialog does not mark the secret as changed.
                connect(e, &QLineEdit::textEdited, e, [e] { e->setProperty("alterado", true); });
            }
            teclas.enterAvanca({e});
            if (a.campo == Campo::Numerico)
                teclas.somenteDigitos(e, u"\nInforme somente números ou a vírgula!"_s, u","_s);
            // eventFilter reads this property to find out which setting a key press belongs to.
            e->setProperty("coluna", col);
            campo = e;
            if (a.campo == Campo::Consulta) {
                e->installEventFilter(this);
                auto *caixa = new QWidget(this);
                auto *h = new QHBoxLayout(caixa);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(e);
                auto *f2 = new QPushButton(u"F2"_s, caixa);
                f2->setObjectName(u"F2_"_s + col);
                // Without focus the button stays out of the Tab sequence, and clicking it leaves
                // the cursor in the edit.
                f2->setFocusPolicy(Qt::NoFocus);
                h->addWidget(f2);
                connect(f2, &QPushButton::clicked, this, [this, col] { Pesquisar(col); });
                linha = caixa;
            }
        }
        }
        campo->setObjectName(col);
        m_campos[chave(col)] = campo;
        if (!a.unidade.isEmpty()) {
            // The unit follows the field on its line: "em [ 30 ] dias."
            auto *caixa = new QWidget(this);
            auto *h = new QHBoxLayout(caixa);
            h->setContentsMargins(0, 0, 0, 0);
            // Wraps the container made above if there is one, so a lookup field keeps its F2
            // button in front of the unit.
            h->addWidget(linha ? linha : campo);
            auto *unidade = new QLabel(a.unidade, caixa);
            unidade->setObjectName(u"Unidade_"_s + col);
            h->addWidget(unidade);
            h->addStretch();
            linha = caixa;
        }
        if (a.campo != Campo::Marca && a.campo != Campo::Ambiente) {
            auto *legenda = new QLabel(a.legenda(), this);
            m_legendas[chave(col)] = legenda;
            // Clicking such a caption works like the confirm button; see eventFilter.
            if (a.legendaConfirma)
                legenda->installEventFilter(this);
            formDe(a)->addRow(legenda, linha ? linha : campo);
        }
    }
    // Done after the loop so that the check box grid lands below the group boxes, which were
    // appended to the same layout as they were met. The final stretch keeps the content at the
    // top.
    for (Pagina &p : paginas) {
        p.lay->addLayout(p.caixas);
        p.lay->addStretch();
    }

    auto *barra = new QHBoxLayout;
    barra->addStretch();
    btnSalvar = new QPushButton(u"&Confirmar"_s, this);
    BitBtn2 = new QPushButton(u"C&ancelar"_s, this);
    for (QPushButton *b : {btnSalvar, BitBtn2}) {
        // A QDialog triggers an auto-default button on Enter; turning that off lets Enter move
        // between edits without confirming or cancelling.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    raiz->addLayout(barra);
    connect(btnSalvar, &QPushButton::clicked, this, &Tf_config::btnSalvarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Loads the stored row and puts each setting into its widget. m_lida stays as the base that
// btnSalvarClick merges the typed values into.
void Tf_config::FormShow()
{
    if (impressora_modo == u"MODO TEXTO 80 cols")
        obslongpad->setFixedWidth(438);
    else if (impressora_modo == u"MODO TEXTO 40 cols")
        obslongpad->setFixedWidth(219);

    Session &conexao = m_ctx.DM().Conexao();
    orm::TSimpleDAO<TT_CONFIG> dao(orm::TSimpleQuery::New(conexao));
    // Falls back to row 1 when the configuration in force has no positive key.
    const int chaveDaLinha = m_ctx.ConfigAtual().AUTOCOD() > 0 ? m_ctx.ConfigAtual().AUTOCOD() : 1;
    m_lida = dao.Find(chaveDaLinha);

    // "Portador Carteira": only the configured account, or a blank item.
    auto *carteira = qobject_cast<QComboBox *>(Campo(u"CODCARTEIRA"_s));
    carteira->clear();
    QSqlQuery q = conexao.exec(u"SELECT CDBAN, DEBAN FROM T_BCO WHERE ATIVO = 'S' AND CDBAN = ?"_s,
                               {QString::number(m_ctx.ConfigAtual().CODCARTEIRA())});
    // The item reads code, hyphen, name: code 12 named CAIXA gives "12-CAIXA". An inactive or
    // unknown account yields the blank item, so there is still an index 0 to select.
    carteira->addItem(q.next() ? q.value(0).toString().trimmed() + u'-' + q.value(1).toString().trimmed() : QString());
    carteira->setCurrentIndex(0);

    for (const AjusteGeral &a : ConfiguracaoGeral::Ajustes()) {
        QWidget *w = Campo(a.coluna());
        // The billing box follows the configuration in force.
        const QVariant v = ConfiguracaoGeral::Mostrado(a, a.coluna() == u"FaturamentoPorNF" ? m_ctx.ConfigAtual() : *m_lida);
        switch (a.campo) {
        case Campo::Marca:
            qobject_cast<QCheckBox *>(w)->setChecked(v.toBool());
            break;
        case Campo::Ambiente: {
            const auto radios = w->findChildren<QRadioButton *>();
            radios.at(v.toString() == u"H" ? 1 : 0)->setChecked(true);
            break;
        }
        case Campo::Lista:
            // findText gives -1 for a stored text that is not among the options, which leaves the
            // combo with no selection; valorDigitado then reads an empty text.
            qobject_cast<QComboBox *>(w)->setCurrentIndex(qobject_cast<QComboBox *>(w)->findText(v.toString().trimmed()));
            break;
        case Campo::Pagamento:
        case Campo::Condicao:
            qobject_cast<QComboBox *>(w)->setCurrentIndex(qobject_cast<QComboBox *>(w)->findData(v.toInt()));
            break;
        // Already filled before the loop.
        case Campo::Carteira:
            break;
        case Campo::TextoLongo:
            obslongpad->setPlainText(v.toString());
            break;
        case Campo::Segredo: {
            auto *e = qobject_cast<QLineEdit *>(w);
            // The stored secret is not put into the edit; the placeholder only tells that one
            // exists. Resetting "alterado" makes an untouched field count as unchanged when
            // saving.
            e->clear();
            e->setProperty("alterado", false);
            e->setPlaceholderText(m_lida->field(a.coluna()).toString().isEmpty() ? QString()
                                                                                  : u"(guardada — digite para trocar)"_s);
            break;
        }
        default:
            qobject_cast<QLineEdit *>(w)->setText(v.toString());
        }
    }
    PageControl1->setCurrentIndex(0);
}

// Reads one widget back as the counterpart of FormShow. An invalid QVariant means "not changed"
// and is returned only for a secret the user did not edit; a secret typed and then erased returns
// a valid empty text.
QVariant Tf_config::valorDigitado(const AjusteGeral &a) const
{
    QWidget *w = Campo(a.coluna());
    switch (a.campo) {
    case Campo::Marca:
        return qobject_cast<QCheckBox *>(w)->isChecked();
    case Campo::Ambiente:
        return w->findChildren<QRadioButton *>().at(1)->isChecked() ? u"H"_s : u"P"_s;
    case Campo::Lista:
    case Campo::Carteira:
        return qobject_cast<QComboBox *>(w)->currentText();
    case Campo::Pagamento:
    case Campo::Condicao: {
        auto *cb = qobject_cast<QComboBox *>(w);
        // No selection is reported as code "0" rather than as an empty value.
        return cb->currentIndex() < 0 ? u"0"_s : cb->currentData().toString();
    }
    case Campo::TextoLongo:
        return obslongpad->toPlainText();
    case Campo::Segredo: {
        auto *e = qobject_cast<QLineEdit *>(w);
        return e->property("alterado").toBool() ? QVariant(e->text()) : QVariant();
    }
    default:
        return qobject_cast<QLineEdit *>(w)->text();
    }
}

// Any answer other than 1 leaves the dialog as it was. An Error while merging or writing is shown
// and the dialog stays open with the typed values, since accept() is reached only after success.
void Tf_config::btnSalvarClick()
{
    if (MensagemSimNao(u"Confirma as alterações?"_s) != 1)
        return;
    std::map<QString, QVariant> valores;
    for (const AjusteGeral &a : ConfiguracaoGeral::Ajustes()) {
        const QVariant v = valorDigitado(a);
        // An untouched secret is left out of the map altogether, so NovaConfiguracao can tell it
        // from one that was emptied.
        if (v.isValid())
            valores[a.coluna()] = v;
    }
    try {
        const TT_CONFIG nova = ConfiguracaoGeral::NovaConfiguracao(m_ctx.ConfigAtual(), *m_lida, valores);
        ConfiguracaoGeral::Gravar(m_ctx.DM().Conexao(), nova);
        // Only a row that was written changes the configuration in force.
        m_ctx.AtualizarConfigAtual(nova);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    accept();
}

// Reached from both the F2 key and the F2 button. An empty result leaves the current text of the
// field alone.
void Tf_config::Pesquisar(const QString &coluna)
{
    const AjusteGeral *a = ConfiguracaoGeral::Ajuste(coluna);
    if (!a || a->campo != Campo::Consulta)
        return;
    try {
        const shell::ResultadoDaConsulta r = m_ctx.Dialogos().Consultar(a->consulta);
        if (!r.valor.isEmpty())
            qobject_cast<QLineEdit *>(Campo(coluna))->setText(r.valor);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void Tf_config::AtualizarPosicao()
{
    const QTextCursor c = obslongpad->textCursor();
    // Qt counts blocks and positions from zero, so the start of the third line shows "3:1". With
    // wrapping off, each block is one visible line.
    lbPosicao->setText(u"%1:%2"_s.arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1));
}

// Serves two kinds of watched object: captions that confirm, and lookup edits. Returning true
// consumes the event; other keys go on to the edit through the base class.
bool Tf_config::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel *>(objeto)) {
        btnSalvarClick();
        return true;
    }
    if (evento->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(objeto)) {
        auto *k = static_cast<QKeyEvent *>(evento);
        const AjusteGeral *a = ConfiguracaoGeral::Ajuste(objeto->property("coluna").toString());
        if (!a)
            return false;
        if (k->key() == Qt::Key_F2 && a->campo == Campo::Consulta) {
            Pesquisar(a->coluna());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::app::forms
