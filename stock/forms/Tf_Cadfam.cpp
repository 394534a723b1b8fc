/*
 * Runs a dialog that loads, saves and deletes one product family by its code. Leaving the code
 * field fills the other fields from the database, and leaving the group or sub-group field looks
 * up its description. The member m_carregada ties the fields to a stored family: codigoDigitado
 * sets it, Novo returns it to 0, and Salvar puts it into the record it writes. An Error from the
 * database ends in a message, and after a failed save or deletion the fields stay as typed.
 */
#include "stock/forms/Tf_Cadfam.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/products/FamiliasDeProdutos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

Tf_Cadfam::Tf_Cadfam(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"f_Cadfam"_s);
    setWindowTitle(u"Cadastro de Familias"_s);
    FundoDoTema(this, contexto);
    const TStyles &tema = contexto.EstiloAtual();
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    v->addLayout(f);
    // Builds one form row and stores the new widgets through the reference and pointer parameters.
    // A null f2 leaves out the lookup button and a null nomeLido leaves out the description label,
    // as in the row for DBEdit3, which has neither.
    const auto linha = [this, f](const QString &rotulo, QLineEdit *&campo, const char *nome, QPushButton **f2,
                                 const char *nomeDoF2, QLabel **nomeLido, const char *nomeDoNome) {
        auto *h = new QHBoxLayout;
        campo = Nomeado<QLineEdit>(this, nome);
        campo->installEventFilter(this);
        h->addWidget(campo);
        if (f2) {
            *f2 = BotaoNaBarra(this, h, nomeDoF2, u"F2"_s);
            // A lookup button is clicked, never tabbed into: Enter goes from
            // field to field.
            (*f2)->setFocusPolicy(Qt::NoFocus);
            // The capture copies the pointer that the reference holds at this moment, so campo has
            // to be assigned before this connect; the slot then stays valid after linha returns.
            connect(*f2, &QPushButton::clicked, this, [this, campo] { consultar(campo); });
        }
        if (nomeLido) {
            *nomeLido = Nomeado<QLabel>(this, nomeDoNome);
            h->addWidget(*nomeLido, 1);
        }
        f->addRow(rotulo, h);
    };
    linha(u"Código"_s, DBEdit1, "DBEdit1", &SpeedButton2, "SpeedButton2", nullptr, nullptr);
    linha(u"Grupo"_s, DBEdit2, "DBEdit2", &SpeedButton1, "SpeedButton1", &stgru, "stgru");
    linha(u"Sub Grupo"_s, DBEdit4, "DBEdit4", &SpeedButton3, "SpeedButton3", &stsubgru, "stsubgru");
    linha(u"Descrição"_s, DBEdit3, "DBEdit3", nullptr, nullptr, nullptr, nullptr);
    DBEdit3->setMaxLength(30);
    MaiusculasAoDigitar(DBEdit3);
    auto *painel = new QWidget(this);
    painel->setObjectName(u"Panel1"_s);
    if (tema.SecondaryColor.isValid()) {
        QPalette p = painel->palette();
        p.setColor(QPalette::Window, tema.SecondaryColor);
        painel->setPalette(p);
        painel->setAutoFillBackground(true);
    }
    auto *b = new QHBoxLayout(painel);
    BitBtn1 = BotaoNaBarra(painel, b, "BitBtn1", u"&Novo"_s);
    BitBtn2 = BotaoNaBarra(painel, b, "BitBtn2", u"&Salvar"_s);
    BitBtn3 = BotaoNaBarra(painel, b, "BitBtn3", u"&Excluir"_s);
    BitBtn4 = BotaoNaBarra(painel, b, "BitBtn4", u"&Fechar"_s);
    v->addWidget(painel);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Novo(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBEdit1, &QLineEdit::editingFinished, this, [this] { codigoDigitado(); });
    connect(DBEdit2, &QLineEdit::editingFinished, this, [this] { grupoDigitado(); });
    connect(DBEdit4, &QLineEdit::editingFinished, this, [this] { subGrupoDigitado(); });
    // The sequence follows the rows on the screen, where DBEdit4 stands before DBEdit3.
    ui::TeclasDaTela::de(this).enterAvanca({DBEdit1, DBEdit2, DBEdit4, DBEdit3});
    // Novo touches the four fields and both labels, so it can run only after the rows are built.
    Novo();
}

void Tf_Cadfam::Novo()
{
    // With 0 here the next Salvar passes a record without a family code, which is how a new family
    // is told from a loaded one.
    m_carregada = 0;
    for (QLineEdit *e : {DBEdit1, DBEdit2, DBEdit4, DBEdit3})
        e->clear();
    stgru->clear();
    stsubgru->clear();
    DBEdit1->setFocus();
}

void Tf_Cadfam::codigoDigitado()
{
    // toInt gives 0 for empty text, for letters and for a number too large for an int, so "",
    // "abc" and "-3" all take the branch below.
    const int codigo = DBEdit1->text().trimmed().toInt();
    if (codigo <= 0) {
        DBEdit1->clear();
        m_carregada = 0;
        DBEdit2->setFocus();
        return;
    }
    try {
        const std::optional<FamiliaDeProdutos> f = LerFamilia(m_contexto.DM().Conexao(), codigo);
        if (!f) {
            // A code of no family starts a new one; the database gives its code.
            const bool focado = DBEdit1->hasFocus();
            // Novo puts the focus on DBEdit1, so whether the field had it is read first. If the
            // user had already left the field, the focus goes on to the group instead of being
            // pulled back.
            Novo();
            if (!focado)
                DBEdit2->setFocus();
            return;
        }
        // From here on Salvar writes under this family's code.
        m_carregada = f->cdfamit;
        DBEdit2->setText(QString::number(f->cdgruit));
        DBEdit4->setText(QString::number(f->cdsbgruit));
        DBEdit3->setText(f->defamit);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_Cadfam::grupoDigitado()
{
    // Cleared before the lookup, so that an empty code or a failed query does not leave the
    // previous group's description on the screen.
    stgru->clear();
    const QString codigo = DBEdit2->text().trimmed();
    if (codigo.isEmpty())
        return;
    try {
        stgru->setText(DescricaoDoGrupo(m_contexto.DM().Conexao(), codigo.toInt()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Checks the sub-group together with the group in DBEdit2, so the group has to be filled first; an
// empty group is looked up as 0. The result is true for an empty field or a registered pair, and
// false when the pair is not found or the query fails.
bool Tf_Cadfam::subGrupoDigitado()
{
    stsubgru->clear();
    const QString codigo = DBEdit4->text().trimmed();
    if (codigo.isEmpty())
        return true;
    try {
        const std::optional<QString> d =
            DescricaoDoSubGrupo(m_contexto.DM().Conexao(), codigo.toInt(), DBEdit2->text().trimmed().toInt());
        if (!d) {
            MensagemOK(u"sub grupo não cadastrado para o grupo "_s + stgru->text());
            DBEdit4->clear();
            DBEdit4->setFocus();
            return false;
        }
        stsubgru->setText(*d);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    return true;
}

void Tf_Cadfam::Salvar()
{
    if (DBEdit2->text().trimmed().isEmpty()) {
        MensagemOK(u"Informar o grupo"_s);
        DBEdit2->setFocus();
        return;
    }
    if (DBEdit4->text().trimmed().isEmpty()) {
        MensagemOK(u"Informar o sub grupo"_s);
        DBEdit2->setFocus();
        return;
    }
    // The code comes from m_carregada and not from the text of DBEdit1. The values are positional
    // and must follow the member order of FamiliaDeProdutos.
    FamiliaDeProdutos f{m_carregada, DBEdit2->text().trimmed().toInt(), DBEdit4->text().trimmed().toInt(),
                        DBEdit3->text()};
    try {
        GravarFamilia(m_contexto.DM().Conexao(), f, m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    Novo();
}

void Tf_Cadfam::Excluir()
{
    if (MensagemSimNao(u"Deseja excluir este cadastro?"_s) != 1)
        return;
    const int codigo = DBEdit1->text().trimmed().toInt();
    try {
        // Without a positive code nothing is deleted, but the fields are still cleared by the Novo
        // below.
        if (codigo > 0)
            ExcluirFamilia(m_contexto.DM().Conexao(), codigo);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    Novo();
}

void Tf_Cadfam::consultar(QLineEdit *campo)
{
    shell::PedidoDeConsulta p;
    QLineEdit *depois = campo;
    if (campo == DBEdit1) {
        p.campos = {u"defamit"_s, u"cdfamit"_s};
        p.tabela = u"t_familiait"_s;
        p.campoRetorno = u"cdfamit"_s;
    } else if (campo == DBEdit2) {
        p.campos = {u"degru"_s, u"cdgru"_s};
        p.tabela = u"t_gritens"_s;
        p.campoRetorno = u"cdgru"_s;
    } else {
        p.campos = {u"desub"_s, u"cdsub"_s};
        p.tabela = u"t_subgr"_s;
        p.campoRetorno = u"cdsub"_s;
        // Limits the list to sub-groups of the group typed in DBEdit2; an empty group filters by
        // 0.
        p.filtros = {{u"cdgru"_s, shell::FiltroDaConsulta::Operador::Igual, DBEdit2->text().trimmed().toInt()}};
        depois = DBEdit3;
    }
    p.titulos = {u"Descrição"_s, u"Código"_s};
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return;
    // setText does not emit editingFinished, so the handler that would run on leaving the field is
    // called by hand below.
    campo->setText(r.valor);
    if (campo == DBEdit1)
        codigoDigitado();
    else if (campo == DBEdit2)
        grupoDigitado();
    else
        subGrupoDigitado();
    depois->setFocus();
}

bool Tf_Cadfam::eventFilter(QObject *watched, QEvent *event)
{
    auto *campo = qobject_cast<QLineEdit *>(watched);
    if (campo && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // The description has no lookup, so F2 there goes on to the base class; elsewhere the key
        // is consumed.
        if (k->key() == Qt::Key_F2 && campo != DBEdit3) {
            consultar(campo);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::stock
