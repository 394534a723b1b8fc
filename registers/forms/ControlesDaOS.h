#pragma once

#include "core/util/QtForward.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// The grids of the service-order screens: whole rows selected, one at a
// time, no row numbers, the last column stretched; read-only unless asked.
QTableWidget *GradeDaOS(QWidget *dono, const char *nome, const QStringList &titulos, bool editavel = false);
QTableWidgetItem *CelulaDaOS(const QString &texto, bool editavel = false);
// A row (code, description) appended to a two-column list.
void AdicionarLinhaDeCodigo(QTableWidget *grade, int codigo, const QString &descricao);

// "&Novo", "&Salvar", "&Excluir" (unless left out) and "&Fechar", named with
// `prefixo` ("bt" or "btn") as each register names its buttons; "&Fechar" closes.
struct BotoesDoCadastro
{
    QPushButton *novo = nullptr;
    QPushButton *salvar = nullptr;
    QPushButton *excluir = nullptr;
    QPushButton *fechar = nullptr;
};
BotoesDoCadastro BarraDoCadastro(QDialog *dono, QVBoxLayout *raiz, const QString &prefixo, bool comExcluir = true);

// F2 in `caixa` runs `consulta`, the lookup of the "F2" button beside it;
// every other key is left to the box and to the screen's declarations.
void ConsultaNoF2(QWidget *caixa, std::function<void()> consulta);

// The description box of a register in upper case with its "F2" button beside it.
QLineEdit *DescricaoComF2(QDialog *dono, QVBoxLayout *raiz, const char *nome, int tamanho, const char *nomeDoF2,
                          QPushButton *&f2);

// A register of the service orders: "&Novo", "&Salvar", "&Excluir" and
// "&Fechar" below its fields, each calling its handler, and a new record
// every time the screen shows.
class CadastroDaOS : public QDialog
{
public:
    virtual void btNovoClick() = 0;
    virtual void btSalvarClick() = 0;
    virtual void btExcluirClick() = 0;

    QPushButton *btNovo = nullptr;
    QPushButton *btSalvar = nullptr;
    QPushButton *btExcluir = nullptr;
    QPushButton *btFechar = nullptr;

protected:
    CadastroDaOS(shell::IContextoDoMenu &contexto, QWidget *dono);
    void showEvent(QShowEvent *evento) override;
    // The bar, below what `raiz` holds so far.
    void CriarBarra(QVBoxLayout *raiz);

    shell::IContextoDoMenu &m_contexto;
};

// One whose record carries a list, grown by "+" and shrunk by "-".
class CadastroDaOSComLista : public CadastroDaOS
{
public:
    virtual void btMaisClick() = 0;
    virtual void btMenosClick() = 0;

    QPushButton *btMais = nullptr;
    QPushButton *btMenos = nullptr;

protected:
    using CadastroDaOS::CadastroDaOS;
    // "+" and "-" on a row of their own, then the bar.
    void CriarBotoes(QVBoxLayout *raiz);
};

} // namespace vx::registers
