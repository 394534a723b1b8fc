/*
 * Builds one dialog that serves three kinds of property (vehicle, real estate, equipment) from the
 * field list in m_cadastro. The constructor makes one widget per field and files it in Campos
 * under its column name; the loading, clearing and saving methods then walk the same list and pick
 * their action by widget class. Leaving the code box reads a row and hands it to mostrar, while
 * SalvarClick gathers the widgets through valores and passes the result on with m_fotos. A blank
 * code means a new record, and a positive one means a change to an existing record. The combos
 * depend on CarregarListas having filled them before a value can be selected in them.
 */
#include "registers/forms/TF_CadastroDePropriedade.h"

#include "core/db/Session.h"
#include "core/dm/Enderecos.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TImageView.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Celulas.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "core/util/Texts.h"
#include "registers/customers/ConsultaPorTelefone.h"
#include "registers/customers/FormatarValorEdit.h"
#include "registers/forms/Controles.h"
#include "registers/rentals/ConsultasDaLocacao.h"
#include "registers/rentals/DadosDaLocacao.h"
#include "registers/rentals/PeriodoDaLocacao.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

using Campo = rentals::CampoDoCadastro;
using T = Campo::Tipo;

// Equipment and real estate keep their amounts to the cent ("#,0.00"); the
// vehicle register shows up to five decimals that are not zero.
QString ValorDoCadastro(rentals::TipoDePropriedade tipo, const QString &texto)
{
    if (tipo == rentals::TipoDePropriedade::Automovel)
        return FormatarValorEdit(texto);
    // The punctuation is stripped before parsing, so "1.234,5" is read as one amount and comes
    // back with two decimals. Text that does not parse is replaced by "0,00".
    const std::optional<Currency> valor = Currency::parse(TiraPontuacao(texto));
    return valor ? valor->toString(2, true) : u"0,00"_s;
}

// Enter in the vehicle's sale and washing prices saves the vehicle.
bool SalvaNoEnter(rentals::TipoDePropriedade tipo, const QString &coluna)
{
    // The kind is tested as well as the column, so a column of the same name in another register
    // does not save on Enter.
    return tipo == rentals::TipoDePropriedade::Automovel && (coluna == u"PRCVENDA" || coluna == u"PRECOLAVAGEM");
}

} // namespace

// The photo list starts with four empty slots, one per picture label. Fields whose row needs extra
// widgets (postal code and owner) add that row inside the switch; the others get theirs at the end
// of the loop. Lambdas may name buttons that are created further down, because they read the
// member only when a key is pressed or a signal arrives.
TF_CadastroDePropriedade::TF_CadastroDePropriedade(shell::IContextoDoMenu &contexto, rentals::TipoDePropriedade tipo,
                                                   QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_cadastro(rentals::Cadastro(tipo)), m_fotos(4)
{
    setObjectName(m_cadastro.classe);
    setWindowTitle(m_cadastro.caption);
    auto *raiz = new QVBoxLayout(this);
    pgc = new QTabWidget(this);
    raiz->addWidget(pgc, 1);
    auto *dados = new QWidget(this);
    auto *f = new QFormLayout(dados);
    auto *teclas = new TeclasDoCadastro(this);
    auto *linha = new QHBoxLayout;
    edtCodigo = CaixaDoCadastro(dados, "edtCodigo", 20);
    teclas->SomenteNumeros(edtCodigo);
    // Shared by the F2 key and the button beside the box. It only puts the chosen code in the box:
    // setText does not raise editingFinished, so the row is read by edtCodigoExit once the user
    // leaves the box or presses Enter.
    const auto consultarCodigo = [this] {
        QStringList campos, titulos;
        switch (m_cadastro.tipo) {
        case rentals::TipoDePropriedade::Imovel:
            // Columns and titles are the same list here, so one assignment fills both. The two
            // lists must stay equal in length and order.
            campos = titulos = {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"CEP"_s, u"ENDERECO"_s, u"BAIRRO"_s,
                                u"CIDADE"_s, u"ESTADO"_s};
            break;
        case rentals::TipoDePropriedade::Automovel:
            campos = titulos = {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s, u"PLACA"_s};
            break;
        case rentals::TipoDePropriedade::Equipamento:
            // Equipment needs its own titles because NUMSERIE is headed "SERIE".
            campos = {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s, u"NUMSERIE"_s};
            titulos = {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s, u"SERIE"_s};
            break;
        }
        const QString v = ConsultarCodigoNaTabela(m_contexto, rentals::TabelaDoTipo(m_cadastro.tipo), campos, titulos,
                                                  u"CODIGO"_s);
        // An empty result leaves the code already in the box untouched.
        if (!v.isEmpty()) {
            edtCodigo->setText(v);
            edtCodigo->setFocus();
        }
    };
    teclas->AoF2(edtCodigo, consultarCodigo);
    linha->addWidget(edtCodigo);
    // The "F2" buttons beside the code and the owner: the box's lookup, no Tab stop.
    const auto botaoF2 = [&](const char *nome, std::function<void()> consulta) {
        auto *b = new QPushButton(u"F2"_s, dados);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(u"Pesquisar F4"_s);
        // Without focus of its own, the button does not take it from the box on a click, so the
        // click itself does not raise the box's editingFinished.
        b->setFocusPolicy(Qt::NoFocus);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a box
        // could then press this one.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, std::move(consulta));
        return b;
    };
    linha->addWidget(botaoF2("SpeedButton5", consultarCodigo));
    linha->addStretch();
    f->addRow(u"Código"_s, linha);
    for (const Campo &c : m_cadastro.campos) {
        QWidget *w = nullptr;
        switch (c.tipo) {
        case T::Texto: {
            // The limits fit the text as shown: a postal code is eight digits plus the dash, as in
            // "12345-678", which makes nine characters.
            auto *e = CaixaDoCadastro(dados, "", c.coluna == u"CEP" ? 9 : c.coluna == u"PLACA" ? 8 : 255);
            EmMaiusculas(e);
            w = e;
            if (c.coluna == u"CEP") {
                auto *l = new QHBoxLayout;
                l->addWidget(e);
                auto *b = new QPushButton(u"..."_s, dados);
                b->setObjectName(u"sbConsultaCEP"_s);
                b->setFocusPolicy(Qt::NoFocus);
                b->setAutoDefault(false);
                connect(b, &QPushButton::clicked, this, &TF_CadastroDePropriedade::BuscarCep);
                l->addWidget(b);
                // Digits only, the others dropped without a word; the dash
                // comes from the mask.
                ui::TeclasDaTela::de(this).somenteDigitos(e);
                teclas->AoF2(e, [this] { BuscarCep(); });
                // textEdited fires for the user's edits and not for setText, so rewriting the text
                // here does not call this handler again.
                connect(e, &QLineEdit::textEdited, this, [e](const QString &t) {
                    // One or two characters are left as typed; the mask is applied from the third
                    // on.
                    if (t.size() <= 2)
                        return;
                    e->setText(AplicarMascara(t, u"*****-***"_s));
                    // The cursor goes to the end after each masked edit, even when the change was
                    // made in the middle of the text.
                    e->setCursorPosition(int(e->text().size()));
                });
                f->addRow(c.rotulo, l);
            }
            break;
        }
        case T::Lista: {
            auto *cb = new QComboBox(dados);
            // The combo is editable, so valores reads its text and not its index: a value outside
            // the list can be typed and saved.
            cb->setEditable(true);
            EmMaiusculas(cb->lineEdit());
            w = cb;
            break;
        }
        case T::Inteiro:
        case T::Dono: {
            auto *e = CaixaDoCadastro(dados, "", 20);
            teclas->SomenteNumeros(e);
            w = e;
            if (c.tipo == T::Dono) {
                auto *l = new QHBoxLayout;
                l->addWidget(e);
                // The label exists only in a register that has an owner field, which is why
                // LimparCampos tests the pointer before using it.
                lbDono = new QLabel(u"..."_s, dados);
                lbDono->setObjectName(u"lbDono"_s);
                l->addWidget(lbDono, 1);
                connect(e, &QLineEdit::editingFinished, this, &TF_CadastroDePropriedade::DonoExit);
                const auto consultarDono = [this, e] {
                    const QString v = ConsultarCodigoNaTabela(
                        m_contexto, u"t_for"_s,
                        {u"defor"_s, u"Fant"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s, u"cdemp"_s},
                        {u"Nome"_s, u"Nome Fantasia"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s, u"Cdemp"_s}, u"cdfor"_s);
                    // Setting the text does not look up the name. The focus goes back to the box
                    // so that leaving it runs DonoExit.
                    if (!v.isEmpty()) {
                        e->setText(v);
                        e->setFocus();
                    }
                };
                teclas->AoF2(e, consultarDono);
                // Position 1 puts the button between the box and the name label, which moves on to
                // position 2.
                l->insertWidget(1, botaoF2("SpeedButton1", consultarDono));
                f->addRow(c.rotulo, l);
            }
            break;
        }
        case T::Dinheiro:
        case T::Numero: {
            auto *e = CaixaDoCadastro(dados, "", 20);
            connect(e, &QLineEdit::editingFinished, this,
                    [this, e] { e->setText(ValorDoCadastro(m_cadastro.tipo, e->text())); });
            // An amount takes its thousands point as typed ("1.234,5"), which
            // leaving it strips. The real estate's amounts take only digits
            // and the comma: a point typed there is the comma, other keys go
            // without a word, and Enter in any of them goes to "Salvar".
            if (m_cadastro.tipo == rentals::TipoDePropriedade::Imovel) {
                CaixaDeValorSilenciosa(this, e);
                ui::TeclasDaTela::de(this).enterFaz(e, [this] {
                    btnSalvar->setFocus(Qt::TabFocusReason);
                    return false;
                });
            } else {
                teclas->SomenteNumeros(e, u",."_s);
            }
            if (SalvaNoEnter(m_cadastro.tipo, c.coluna))
                teclas->AoEnter(e, [this, e] {
                    // The text is put in its final form first, so that SalvarClick reads the same
                    // value that leaving the box would have produced.
                    e->setText(ValorDoCadastro(m_cadastro.tipo, e->text()));
                    SalvarClick();
                });
            w = e;
            break;
        }
        case T::Data: {
            auto *d = new QDateEdit(dados);
            d->setDisplayFormat(u"dd/MM/yyyy"_s);
            d->setCalendarPopup(true);
            w = d;
            break;
        }
        case T::Marca:
            w = new QCheckBox(c.rotulo, dados);
            break;
        case T::Memo:
            w = new QPlainTextEdit(dados);
            break;
        }
        w->setObjectName(c.coluna);
        // The memo is the one type not handed to Avancar; in a QPlainTextEdit, Enter starts a new
        // line.
        if (c.tipo != T::Memo)
            teclas->Avancar(w);
        // The column name is the key for every later lookup, so it must be unique within the
        // register: a repeated column would replace the earlier widget here.
        Campos.insert(c.coluna, w);
        QPushButton *cadastro = nullptr;
        if (!c.cadastro.isEmpty()) {
            cadastro = new QPushButton(u"+"_s, dados);
            cadastro->setObjectName(u"btn"_s + c.coluna);
            cadastro->setFocusPolicy(Qt::NoFocus);
            cadastro->setAutoDefault(false);
            // The field is captured by value, so the button carries its own copy and does not
            // depend on the loop's reference.
            connect(cadastro, &QPushButton::clicked, this, [this, c] { abrirCadastro(c); });
        }
        // A check box carries its caption itself, so its row has no separate label.
        if (c.tipo == T::Marca) {
            f->addRow(w);
        } else if (!(c.tipo == T::Dono || (c.tipo == T::Texto && c.coluna == u"CEP"))) {
            auto *l = new QHBoxLayout;
            l->addWidget(w, 1);
            if (cadastro)
                l->addWidget(cadastro);
            f->addRow(c.rotulo, l);
        } else if (cadastro) {
            // The postal code and owner rows were added in the switch just above, so the form's
            // last row is this field's. Its field side is known to be a QHBoxLayout, which is what
            // makes the cast valid; a new type that adds its own row must keep to that.
            static_cast<QHBoxLayout *>(f->itemAt(f->rowCount() - 1, QFormLayout::FieldRole)->layout())->addWidget(cadastro);
        }
    }
    pgc->addTab(dados, u"Dados"_s);
    pgc->addTab(PaginaDeImagens(this, Imagens), u"Imagens"_s);
    // The labels must exist by now, so this stays after the images page is built. Their mouse
    // presses are handled in eventFilter.
    for (QLabel *imagem : Imagens)
        imagem->installEventFilter(this);
    auto *barra = new QHBoxLayout;
    BitBtn1 = BotaoDaBarra(this, barra, "BitBtn1", u"Novo"_s);
    BitBtn1->setToolTip(u"Inserir novo registro"_s);
    btnSalvar = BotaoDaBarra(this, barra, "btnSalvar", u"Salvar"_s);
    btnSalvar->setToolTip(u"Salvar alterações"_s);
    BitBtn3 = BotaoDaBarra(this, barra, "BitBtn3", u"Excluir"_s);
    BitBtn3->setToolTip(u"Excluir registro selecionado"_s);
    BitBtn5 = BotaoDaBarra(this, barra, "BitBtn5", u"&Sair"_s);
    BitBtn5->setToolTip(u"Fechar"_s);
    raiz->addLayout(barra);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        LimparCampos();
        CarregarListas();
    });
    connect(btnSalvar, &QPushButton::clicked, this, &TF_CadastroDePropriedade::SalvarClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_CadastroDePropriedade::ExcluirClick);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtCodigo, &QLineEdit::editingFinished, this, &TF_CadastroDePropriedade::edtCodigoExit);
}

TF_CadastroDePropriedade::~TF_CadastroDePropriedade()
{
    // Done while the members still exist. The child widgets are deleted later, by the base class
    // destructor, and a signal sent by one of them at that point could reach a form whose members
    // are gone.
    DesligarDoFormulario(this);
}

// Prepares the form once. m_mostrado keeps a later show from wiping what has been typed.
void TF_CadastroDePropriedade::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento) || m_mostrado)
        return;
    m_mostrado = true;
    // The lists come before the clearing because LimparCampos selects the last item of the year
    // combos. With no items, count() - 1 is -1 and the year would stay blank.
    CarregarListas();
    LimparCampos();
}

// Refills the combos and leaves the other widgets alone. An Error ends the loop with its message,
// so the combos after the failing one keep the items they had.
void TF_CadastroDePropriedade::CarregarListas()
{
    try {
        rentals::ConsultasDaLocacao consultas(m_contexto.DM().Conexao());
        for (const Campo &c : m_cadastro.campos) {
            auto *cb = qobject_cast<QComboBox *>(Campos.value(c.coluna));
            if (!cb)
                continue;
            // The selection is remembered by text, since the reload can move an item to another
            // index. If the text is no longer among the items, findText gives -1 and nothing is
            // selected.
            const QString atual = cb->currentText();
            cb->clear();
            cb->addItems(consultas.ItensDoCampo(c));
            cb->setCurrentIndex(cb->findText(atual));
        }
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// Puts the form in the state of a new record. Clearing the code is what makes the next SalvarClick
// an inclusion, and the picture slots are emptied so that no photo of the previous record goes
// along with it.
void TF_CadastroDePropriedade::LimparCampos()
{
    const QDate hoje = m_contexto.Relogio().today();
    for (const Campo &c : m_cadastro.campos) {
        QWidget *w = Campos.value(c.coluna);
        // Amounts restart at "0,00" and other line edits at blank. Combos whose column begins with
        // ANO take their last item, so with 30 items index 29 is chosen; the other combos are left
        // unselected.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(c.tipo == T::Dinheiro || c.tipo == T::Numero ? u"0,00"_s : QString());
        else if (auto *cb = qobject_cast<QComboBox *>(w))
            cb->setCurrentIndex(c.coluna.startsWith(u"ANO") ? cb->count() - 1 : -1);
        else if (auto *d = qobject_cast<QDateEdit *>(w))
            d->setDate(hoje);
        else if (auto *k = qobject_cast<QCheckBox *>(w))
            k->setChecked(false);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            m->clear();
    }
    if (lbDono)
        lbDono->setText(u"..."_s);
    edtCodigo->clear();
    for (QLabel *i : Imagens)
        i->clear();
    // A new list of four empty optionals, meaning that no file has been chosen for any slot.
    m_fotos = QList<std::optional<QByteArray>>(4);
    pgc->setCurrentIndex(0);
    edtCodigo->setFocus();
}

// Copies a row into the widgets, the reverse of valores. A missing or invalid date shows today, a
// check box is ticked only for "S", and an owner code of 0 is shown as blank.
void TF_CadastroDePropriedade::mostrar(const QVariantMap &r)
{
    for (const Campo &c : m_cadastro.campos) {
        QWidget *w = Campos.value(c.coluna);
        const QVariant v = r.value(c.coluna);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(c.tipo == T::Dinheiro || c.tipo == T::Numero ? Currency::fromVariant(v).toString(2, true)
                       : c.tipo == T::Dono && v.toInt() == 0      ? QString()
                                                                  : TextoDaCelula(v));
        else if (auto *cb = qobject_cast<QComboBox *>(w))
            cb->setCurrentIndex(cb->findText(TextoDaCelula(v)));
        else if (auto *d = qobject_cast<QDateEdit *>(w))
            d->setDate(v.toDateTime().date().isValid() ? v.toDateTime().date() : m_contexto.Relogio().today());
        else if (auto *k = qobject_cast<QCheckBox *>(w))
            k->setChecked(TextoDaCelula(v) == u"S");
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            m->setPlainText(v.toString());
    }
    // The texts set above do not raise editingFinished, so the owner's name has to be asked for
    // here, or the label would still show the previous owner.
    DonoExit();
}

// Loads the record whose code was typed. A blank code returns at once and leaves the form as it
// is, which lets the user pass through the box while entering a new record.
void TF_CadastroDePropriedade::edtCodigoExit()
{
    const QString t = edtCodigo->text().trimmed();
    if (t.isEmpty())
        return;
    for (QLabel *i : Imagens)
        i->clear();
    // Pictures and chosen files are dropped before the read, so nothing of the previous record
    // remains if it fails. Stored photos loaded below are only displayed: m_fotos holds just the
    // files picked through EscolherFoto.
    m_fotos = QList<std::optional<QByteArray>>(4);
    try {
        Session &s = m_contexto.DM().Conexao();
        const QVariantMap r = rentals::CarregarPropriedade(s, m_cadastro.tipo, t.toInt());
        // An empty map means there is no such code. LimparCampos then also clears the code and
        // puts the focus back in its box.
        if (r.isEmpty()) {
            MensagemOK(m_cadastro.naoEncontrado);
            LimparCampos();
            return;
        }
        mostrar(r);
        const QList<QByteArray> fotos = rentals::FotosDaPropriedade(s, m_cadastro.tipo, t.toInt());
        // Photos fill the labels in order, and the list must not be longer than the four labels.
        // The first one that does not load ends the loop and leaves the remaining labels blank.
        for (int i = 0; i < fotos.size(); ++i) {
            QPixmap p;
            if (!p.loadFromData(fotos.at(i), "PNG"))
                break;
            Imagens[i]->setPixmap(p);
        }
        // The notice depends on how many photos came back: three would give it and four would not.
        // A register with no text for it stays silent.
        if (fotos.size() < 4 && !m_cadastro.erroDaFoto.isEmpty())
            MensagemOK(m_cadastro.erroDaFoto);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// Shows the name of the supplier whose code is in the owner box: "..." for a blank code and an
// empty label for a code that has no name. Registers without an owner field pass through the loop
// without effect.
void TF_CadastroDePropriedade::DonoExit()
{
    for (const Campo &c : m_cadastro.campos) {
        if (c.tipo != T::Dono)
            continue;
        // The constructor builds each owner field as a line edit, so the static cast holds.
        const QString t = static_cast<QLineEdit *>(Campos.value(c.coluna))->text().trimmed();
        lbDono->setText(t.isEmpty() ? u"..."_s
                                    : rentals::ConsultasDaLocacao(m_contexto.DM().Conexao())
                                          .NomeDoFornecedor(t.toInt())
                                          .value_or(QString()));
    }
}

// Collects one value per field, keyed by column. It throws an Error naming the field's label when
// a number is required and the text is not one, so the caller gets either the complete map or
// none.
QVariantMap TF_CadastroDePropriedade::valores() const
{
    QVariantMap m;
    for (const Campo &c : m_cadastro.campos) {
        QWidget *w = Campos.value(c.coluna);
        QVariant v;
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            const QString t = e->text().trimmed();
            if (c.tipo == T::Dinheiro || c.tipo == T::Numero)
                v = rentals::LerValor(t).toVariant();
            else if (c.tipo == T::Dono || c.tipo == T::Inteiro) {
                // Blank and wrong input differ here: "12" gives 12, "12a" throws in any case, and
                // a blank throws only if the field is required; otherwise it becomes a null value.
                bool ok = false;
                const int n = t.toInt(&ok);
                if (!ok && (c.obrigatorio || !t.isEmpty()))
                    throw Error(u"Informe um número em \"%1\"."_s.arg(c.rotulo));
                // A blank optional owner stores none.
                v = ok ? QVariant(n) : QVariant();
            } else
                v = t;
        } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
            const QString t = cb->currentText().trimmed();
            // A required combo must hold a whole number and is stored as one, so the text "2020"
            // becomes 2020. An optional combo is stored as its trimmed text.
            if (c.obrigatorio) {
                bool ok = false;
                const int n = t.toInt(&ok);
                if (!ok)
                    throw Error(u"Informe um número em \"%1\"."_s.arg(c.rotulo));
                v = n;
            } else
                v = t;
        } else if (auto *d = qobject_cast<QDateEdit *>(w))
            v = QDateTime(d->date(), QTime(0, 0));
        else if (auto *k = qobject_cast<QCheckBox *>(w))
            v = k->isChecked() ? u"S"_s : u"N"_s;
        else if (auto *mm = qobject_cast<QPlainTextEdit *>(w))
            v = mm->toPlainText();
        m.insert(c.coluna, v);
    }
    return m;
}

// Without a description nothing happens and no message is shown. On a failure the form keeps its
// contents, so the user can correct them and save again; it is cleared only after a successful
// save.
void TF_CadastroDePropriedade::SalvarClick()
{
    const auto *descricao = qobject_cast<QLineEdit *>(Campos.value(u"DESCRICAO"_s));
    if (!descricao || descricao->text().trimmed().isEmpty())
        return;
    QVariantMap v;
    // Collecting is kept in its own try because a bad field is reported with its own message
    // alone, before anything is written. Errors from the save get the register's text in front.
    try {
        v = valores();
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // A blank box converts to 0, and that value selects the inclusion messages here and below.
    const int codigo = edtCodigo->text().trimmed().toInt();
    try {
        rentals::SalvarPropriedade(m_contexto.DM().Conexao(), m_cadastro.tipo, codigo, v, m_fotos);
    } catch (const Error &e) {
        MensagemOK((codigo > 0 ? m_cadastro.erroAoAlterar : m_cadastro.erroAoIncluir) + u"\n"_s + e.message());
        return;
    }
    MensagemOK(codigo > 0 ? m_cadastro.alterado : m_cadastro.incluido);
    LimparCampos();
    CarregarListas();
}

void TF_CadastroDePropriedade::ExcluirClick()
{
    // The question comes first and the code is tested after it, so with a blank code the user is
    // still asked, but nothing is deleted.
    if (MensagemSimNao(m_cadastro.perguntaDeExclusao) != 1 || edtCodigo->text().trimmed().isEmpty())
        return;
    try {
        rentals::ExcluirPropriedade(m_contexto.DM().Conexao(), m_cadastro.tipo, edtCodigo->text().trimmed().toInt());
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// Fills the address from the postal code: it asks the service, registers the answer, reloads the
// combos and then shows the address. Registers without a postal code field return at once.
void TF_CadastroDePropriedade::BuscarCep()
{
    auto *cep = qobject_cast<QLineEdit *>(Campos.value(u"CEP"_s));
    if (!cep)
        return;
    // The property keeps the district with the postal code as the field
    // shows it, and a code the service does not know is said in its own words.
    const QString digitos = TextFold::digitsOnly(cep->text());
    if (digitos.isEmpty()) {
        MensagemOK(u"CEP é obrigatório e deve ser informado!"_s);
        return;
    }
    // Empty only until the service answers. Every catch below returns, so it holds a value when it
    // is read at the end.
    std::optional<TEnderecoDoCep> e;
    try {
        e = m_contexto.DM().ConsultaCep().Consultar(digitos);
        TEnderecos(m_contexto.DM().Conexao()).RegistrarEnderecoComOCepDoCampo(*e, cep->text());
    } catch (const CepNaoEncontrado &) {
        MensagemOK(u"Nenhum Endereço encontrado"_s);
        return;
    } catch (const Error &erro) {
        MensagemOK(erro.message());
        return;
    }
    // Reloaded after the address is registered and before it is shown, so that the combos are up
    // to date when the address is put in them.
    CarregarListas();
    // A column this register does not have yields a null pointer in its place.
    MostrarEnderecoDoCep(*e, {qobject_cast<QLineEdit *>(Campos.value(u"ENDERECO"_s)),
                              qobject_cast<QLineEdit *>(Campos.value(u"COMPLEMENTO"_s)),
                              qobject_cast<QComboBox *>(Campos.value(u"PAIS"_s)),
                              qobject_cast<QComboBox *>(Campos.value(u"ESTADO"_s)),
                              qobject_cast<QComboBox *>(Campos.value(u"CIDADE"_s)),
                              qobject_cast<QComboBox *>(Campos.value(u"BAIRRO"_s))});
}

// Opens the register behind a "+" button and then refreshes the combos, so entries added there can
// be chosen. Afterwards a combo opens its list; if no screen was created, or the field is not a
// combo, the widget just gets the focus.
void TF_CadastroDePropriedade::abrirCadastro(const rentals::CampoDoCadastro &campo)
{
    // The screen has this form as parent but is owned by the unique_ptr. Deleting it at the end of
    // the method also removes it from the parent, so it is not deleted twice.
    std::unique_ptr<QWidget> tela(m_contexto.Telas().criar(campo.cadastro, m_contexto, this));
    if (auto *d = qobject_cast<QDialog *>(tela.get()))
        d->exec();
    else
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(campo.rotulo));
    CarregarListas();
    if (auto *cb = qobject_cast<QComboBox *>(Campos.value(campo.coluna)); cb && tela)
        cb->showPopup();
    else if (QWidget *w = Campos.value(campo.coluna))
        w->setFocus();
}

// Puts a PNG file in one of the slots 0 to 3 and returns whether it did. Label and m_fotos change
// together and only after the image has loaded, so a refused file leaves the slot as it was.
bool TF_CadastroDePropriedade::EscolherFoto(int slot, const QString &arquivo)
{
    QFile f(arquivo);
    if (slot < 0 || slot > 3 || !f.open(QIODevice::ReadOnly)) {
        MensagemOK(u"Não foi possível ler a imagem %1."_s.arg(arquivo));
        return false;
    }
    const QByteArray bytes = f.readAll();
    QPixmap p;
    if (!p.loadFromData(bytes, "PNG")) {
        MensagemOK(u"A imagem %1 não é um PNG."_s.arg(arquivo));
        return false;
    }
    Imagens[slot]->setPixmap(p);
    // The file's own bytes are kept for saving, not a re-encoding of the pixmap shown.
    m_fotos[slot] = bytes;
    return true;
}

// Handles mouse presses on the picture labels: the right button chooses a file for that slot, and
// any other button opens the picture enlarged if there is one. A press on a label is consumed even
// when the slot is empty or the file choice is cancelled; all other events go on to the base
// class.
bool TF_CadastroDePropriedade::eventFilter(QObject *objeto, QEvent *evento)
{
    for (int i = 0; i < 4; ++i) {
        if (objeto != Imagens[i] || evento->type() != QEvent::MouseButtonPress)
            continue;
        auto *m = static_cast<QMouseEvent *>(evento);
        if (m->button() == Qt::RightButton) {
            const QString arquivo = QFileDialog::getOpenFileName(this, windowTitle(), {}, u"PNG(*.png)"_s);
            if (!arquivo.isEmpty())
                EscolherFoto(i, arquivo);
        } else if (!Imagens[i]->pixmap().isNull()) {
            TImageView(this).execute(Imagens[i]->pixmap());
        }
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::registers
