#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx {
class Session;
class TT_USERS;
}

namespace vx::shell {
class ContasDeUsuario;
class IContextoDoMenu;
}

namespace vx::app {

// The user accounts screen: one tab per menu group with the rights of the
// chosen user, ticked boxes written at once; the companies the user may
// log into; the account's own fields, saved with "Salvar".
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
    QCheckBox *ADM;
    QCheckBox *ATIVO;
    QLineEdit *DESCMAX;
    // "Empresa Cad:": the company in which the user may run a cash register.
    QComboBox *cbempcad;
    QTabBar *TabSet1;
    QListWidget *chk;
    QListWidget *emps;
    QPushButton *bNovo;
    QPushButton *bSalvar;
    QPushButton *bExcluir;
    QPushButton *bSair;
    QPushButton *SpeedButton3;

    // The hint of each tab and the right name of each line of `chk`.
    QStringList Menus;
    QStringList subs;

    void usuExit();
    void TabSet1Change(int indice);
    void bNovoClick();
    void bSalvarClick();
    void bExcluirClick();
    void SpeedButton3Click();
    void monta_empresas();

private:
    void chkClickCheck(QListWidgetItem *linha);
    void empsClickCheck(QListWidgetItem *linha);
    QString codigo() const;
    void carregarUsuarios();
    void carregarEmpresasDoCaixa();

    Session &m_session;
    std::unique_ptr<shell::ContasDeUsuario> m_contas;
    std::unique_ptr<TT_USERS> T_USER;
    bool m_novo = true;
    bool m_preenchendo = false;
};

} // namespace vx::app
