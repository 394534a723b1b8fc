/*
 * Ties line edits that hold a numeric code to a database table, so that leaving a field shows the
 * name for its code and F2 opens a lookup. Ligar stores one entry per field, where the other
 * methods find its settings. Conferir reads the code, fetches the name and fills the label; when
 * nothing is found it may ask the user and go on to Pesquisar, which calls Conferir again with the
 * picked value. m_conferindo keeps focus changes during that question from starting another check.
 */
#include "stock/forms/CamposDeCodigo.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "stock/products/ConsultasDoCadastroDeProdutos.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace vx::stock {


CamposDeCodigo::CamposDeCodigo(shell::IContextoDoMenu &contexto, QWidget *dono) : QObject(dono), m_contexto(contexto)
{
}

void CamposDeCodigo::Ligar(QLineEdit *campo, QLabel *rotulo, DefinicaoDoCampo definicao,
                           std::function<qint64()> empresa)
{
    // The cast relies on the constructor, which takes the parent as a QWidget; reparenting this
    // object under a plain QObject would break it.
    auto &teclas = ui::TeclasDaTela::de(static_cast<QWidget *>(parent())).somenteDigitos(campo);
    if (definicao.enterAvanca)
        teclas.enterAvanca({campo});
    campo->installEventFilter(this);
    if (rotulo)
        rotulo->setText(u" "_s);
    m_ligacoes.append({campo, rotulo, std::move(definicao), std::move(empresa)});
    // The mode is read once here but at each event in eventFilter, so it has to be settled before
    // the first field is tied.
    if (m_aCadaSaida)
        return; // checked as the focus leaves (eventFilter)
    connect(campo, &QLineEdit::editingFinished, this, [this, campo] {
        if (!m_conferindo)
            Conferir(campo);
    });
}

// The pointer goes into m_ligacoes and holds only until the next Ligar, whose append may move the
// entries.
CamposDeCodigo::Ligacao *CamposDeCodigo::ligacao(QObject *campo)
{
    for (Ligacao &l : m_ligacoes)
        if (l.campo == campo)
            return &l;
    return nullptr;
}

std::optional<qint64> CamposDeCodigo::Codigo(const QLineEdit *campo)
{
    bool ok = false;
    // Blank, non-numeric and overflowing text all give none: " 42 " is 42, while an empty field is
    // nullopt and not 0.
    const qint64 n = campo->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

void CamposDeCodigo::Pesquisar(QLineEdit *campo)
{
    Ligacao *l = ligacao(campo);
    if (!l)
        return;
    shell::PedidoDeConsulta p;
    p.campos = l->definicao.campos;
    p.titulos = l->definicao.titulos;
    p.tabela = l->definicao.tabela;
    p.campoRetorno = l->definicao.chave;
    if (l->definicao.porEmpresa && l->empresa)
        p.filtros << shell::FiltroDaConsulta{u"cdemp"_s, shell::FiltroDaConsulta::Operador::Igual, l->empresa()};
    if (l->definicao.tabela.compare(u"t_gritens"_s, Qt::CaseInsensitive) == 0)
        p.filtros << shell::FiltroDaConsulta{u"ativo"_s, shell::FiltroDaConsulta::Operador::Igual, u"S"_s};
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (r.escolhido()) {
        // setText emits no editingFinished, so the name of the picked code has to be fetched by
        // the explicit Conferir.
        campo->setText(r.valor);
        campo->setFocus();
        Conferir(campo);
    }
}

// True also covers an empty field, a field that was not tied and a definition without a name
// column, where nothing is looked up. False covers a database error as well as an unknown code.
bool CamposDeCodigo::Conferir(QLineEdit *campo)
{
    Ligacao *l = ligacao(campo);
    if (!l)
        return true;
    const DefinicaoDoCampo &d = l->definicao;
    const std::optional<qint64> codigo = Codigo(campo);
    if (!codigo) {
        if (l->rotulo)
            l->rotulo->setText(d.vazio);
        return true;
    }
    if (d.nome.isEmpty())
        return true;
    std::optional<QString> nome;
    try {
        std::optional<qint64> empresa;
        if (d.porEmpresa && l->empresa)
            empresa = l->empresa();
        nome = ConsultasDoCadastroDeProdutos(m_contexto.DM().Conexao()).NomeDoCodigo(d.tabela, d.nome, d.chave, *codigo, empresa);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    if (nome) {
        if (l->rotulo)
            l->rotulo->setText(nome->trimmed());
        return true;
    }
    if (l->rotulo)
        l->rotulo->setText(QString());
    if (d.pergunta.isEmpty())
        return false;
    // The question keeps the focus here; a second exit must not ask again.
    m_conferindo = true;
    const bool pesquisar = MensagemSimNao(d.pergunta) == 1;
    if (d.focoDeVolta)
        campo->setFocus();
    // A pick here puts the focus in the field even when focoDeVolta is false. The result stays
    // false all the same, since it speaks of the code found on entry.
    if (pesquisar)
        Pesquisar(campo);
    m_conferindo = false;
    return false;
}

bool CamposDeCodigo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (m_aCadaSaida && evento->type() == QEvent::FocusOut && !m_conferindo) {
        // Not when its own window loses the focus, a list opens over it or
        // the field is going out of sight (its tab left, the screen closed).
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        Ligacao *l = ligacao(objeto);
        if (l && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && l->campo->isVisible() &&
            l->campo->window()->isVisible()) {
            Conferir(l->campo);
            // The question took the focus back: the field keeps it as if it
            // had never left.
            if (QApplication::focusWidget() == l->campo)
                return true;
        }
    }
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        Ligacao *l = ligacao(objeto);
        // With teclaF2 off the key is not consumed and reaches the field as usual.
        if (l && k->key() == Qt::Key_F2 && l->definicao.teclaF2) {
            Pesquisar(l->campo);
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace vx::stock
