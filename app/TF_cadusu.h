#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace vx {
class Session;
class TT_USERS;
}

namespace vx::shell {
class ContasDeUsuario;
class IContextoDoMenu;
class IRegistroDeAcessosDoUsuario;
struct ItemDoMenu;
}

namespace vx::app {

// The user accounts screen: one tab per menu group with the rights of the
// chosen user, ticked boxes written at once; the companies the user may
// log into; the account's own fields (salesperson, technician, department,
// bearer, contact, collection limits), saved with "Salvar", after which the
// e-mail is registered as the user's login on the online platform.
class TF_cadusu final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_cadusu(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_cadusu() override;

    QComboBox *usu;
    QLabel *lbNumero;
    QLineEdit *DEUSU;
    QLineEdit *SENHA;
    // Switches the password field between masked and shown.
    QToolButton *btMostrarSenha;
    QCheckBox *ADM;
    QCheckBox *ATIVO;
    QLineEdit *DESCMAX;
    // "Empresa Cad:": the company in which the user may run a cash register.
    QComboBox *cbempcad;
    QComboBox *CBVen;
    QComboBox *cbTecnico;
    QComboBox *cbSetor;
    // The bearer the user's cash receipts are settled in.
    QComboBox *cbbancos;
    QLineEdit *edEmail;
    QLineEdit *edWhatsApp;
    // The collection limits, shown only for a company that works with
    // material collection.
    QWidget *pnColeta;
    QLineEdit *edDescMaxCol;
    QLineEdit *edAcrMaxCol;
    QTabBar *TabSet1;
    QListWidget *chk;
    QListWidget *emps;
    QPushButton *bNovo;
    QPushButton *bSalvar;
    QPushButton *bExcluir;
    QPushButton *SpeedButton1;
    QPushButton *SpeedButton3;
    QPushButton *bSair;

    // The hint of each tab and the right name of each line of `chk`.
    QStringList Menus;
    QStringList subs;

    void usuExit();
    void TabSet1Change(int indice);
    void bNovoClick();
    void bSalvarClick();
    void bExcluirClick();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void monta_empresas();
    void CarregarPortadores();

    // The platform registry the save talks to; the installation's platform
    // by default, a stand-in in the tests.
    using FabricaDoRegistro = std::function<std::unique_ptr<shell::IRegistroDeAcessosDoUsuario>()>;
    void DefinirRegistro(FabricaDoRegistro fabrica) { m_fabrica = std::move(fabrica); }
    // The menu "Detalhes" looks through; the main menu by default.
    void DefinirCatalogo(const QList<shell::ItemDoMenu> &catalogo) { m_catalogo = &catalogo; }
    bool RegistrandoAcesso() const { return m_registrando > 0; }

signals:
    // The platform step of a save has ended, whatever its outcome.
    void AcessoRegistrado();

private:
    void chkClickCheck(QListWidgetItem *linha);
    void empsClickCheck(QListWidgetItem *linha);
    QString codigo() const;
    void carregarUsuarios();
    void carregarListas();
    // The showing: the screen as it opens, and again after a save.
    void mostrarSemUsuario();
    void percentualAoSair(QLineEdit *campo);
    void registrarAcesso(const TT_USERS &usuario);

    shell::IContextoDoMenu &m_contexto;
    Session &m_session;
    std::unique_ptr<shell::ContasDeUsuario> m_contas;
    std::unique_ptr<TT_USERS> T_USER;
    FabricaDoRegistro m_fabrica;
    const QList<shell::ItemDoMenu> *m_catalogo;
    int m_registrando = 0;
    bool m_novo = true;
    bool m_preenchendo = false;
};

} // namespace vx::app
