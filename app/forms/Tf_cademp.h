#pragma once

#include "core/shell/GravacaoDaEmpresa.h"
#include "core/util/QtForward.h"

#include <QDialog>

#include <functional>
#include <map>
#include <vector>

namespace vx {
class Session;
}

namespace vx::shell {
class CadastroDeEmpresas;
class IContextoDoMenu;
}

namespace vx::app::forms {

// "Cadastro de Empresas/Filiais": every company of the database in code
// order, edited on screen (moving to another company keeps the edits in
// memory) and written by "Salvar" through the company save. Passwords,
// keys and the CSC are never put into a widget: their boxes show a
// placeholder while something is stored, and a box left untouched keeps
// what is stored.
class Tf_cademp final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_cademp(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_cademp() override;

    // The file pickers ("..."): the filter, then the chosen path or empty.
    // The folder pickers: the chosen folder or empty. Tests replace them.
    std::function<QString(const QString &filtro)> EscolherArquivo;
    std::function<QString()> EscolherPasta;

    QTabWidget *PageControl1 = nullptr;
    QLineEdit *edCodigo = nullptr;
    QLabel *lbNomeEmpresa = nullptr;
    QLabel *lbRegFisc = nullptr;
    QLabel *lbRegIss = nullptr;
    QComboBox *cbPessoa = nullptr;
    QComboBox *cbMatriz = nullptr;
    QComboBox *cbxPSPAtual = nullptr;
    QComboBox *cbCrt = nullptr;
    QComboBox *cbSped = nullptr;
    QComboBox *cbCstReducao = nullptr;
    QLabel *lbCstReducao = nullptr;
    QComboBox *cbModo2 = nullptr;
    QLabel *lbModo2 = nullptr;
    QCheckBox *chkSuframaAtivo = nullptr;
    QLineEdit *edSuframa = nullptr;
    QCheckBox *chkContabilizaTroca = nullptr;
    QCheckBox *chkGerTitNaVend = nullptr;
    QCheckBox *chkImpReqEntLojas = nullptr;
    QPushButton *BitBtn2 = nullptr; // Próximo
    QPushButton *BitBtn4 = nullptr; // Anterior
    QPushButton *BitBtn3 = nullptr; // Salvar
    QPushButton *BitBtn5 = nullptr; // Excluir
    QPushButton *BitBtn6 = nullptr; // CNPJ lookup
    QPushButton *btnFechar = nullptr;
    QPushButton *spCertificado = nullptr;
    // The installation's file of the ICP-Brasil authorities that supplier
    // signatures must chain to (a setting of this machine, not of the
    // company's row), chosen with "..." and kept when the company is saved.
    QLineEdit *edRaizesICPBrasil = nullptr;
    QPushButton *btRaizesICPBrasil = nullptr;
    // The city system of the company's city (a setting of this machine,
    // kept for the city): empty system = the one of the program's table.
    QLabel *lbSistemaNFSe = nullptr;
    QComboBox *cbSistemaNFSe = nullptr;
    QComboBox *cbVersaoNFSe = nullptr;
    QTableWidget *gridEnderecosNFSe = nullptr; // one row per address key, Produção and Homologação
    QPushButton *btnComPorMkp = nullptr;
    QWidget *PanelComissao = nullptr;
    QTableWidget *gridComissao = nullptr;

    // The control of a column (edit, box or combo); null when none.
    QWidget *Campo(const QString &coluna) const;
    int Atual() const { return m_atual; }
    int Quantidade() const { return int(m_telas.size()); }

    void FormShow();
    void dsDataChange();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn3Click();
    void BitBtn5Click();
    void ConsultarCNPJ();
    void AjustarBarrasModo2();
    void DBEdit107Change();
    void DBCheckBox7Click();
    void btnComPorMkpClick();
    void BitBtn7Click();
    void btnSalvarClick();
    void brnFecharClick();
    void spCertificadoClick();
    void mostrarRaizes();
    bool gravarRaizes();
    void mostrarSistemaDaCidade();
    bool gravarSistemaDaCidade();
    void cbSistemaNFSeChange();

private:
    void montar();
    void recarregar(int cdempAposGravar);
    void recolher();
    void mostrar();
    void carregarImpressoras(int cdemp);
    void escolherArquivoPara(const QString &coluna, const QString &filtro);
    void escolherPastaPara(const QString &coluna);
    // The IBGE code of the city and state typed, from the city register;
    // empty when the register does not hold it.
    QString ibgeDaCidadeDigitada();

    shell::IContextoDoMenu &m_ctx;
    Session &m_conexao;
    std::unique_ptr<shell::CadastroDeEmpresas> m_cadastro;
    std::vector<shell::EmpresaNaTela> m_telas;
    int m_atual = -1;
    bool m_mostrando = false;
    // The city whose system the NFS-e box shows.
    QString m_ibgeDoSistemaMostrado;
    // While one of CRT and "Regime Fiscal" fills the other (or a stored pair is shown).
    bool m_sincronizandoRegime = false;
    std::map<QString, QWidget *> m_campos; // upper-case column
    std::map<QString, QCheckBox *> m_nenhuma; // printer column -> its "Nenhuma" box
    // The "Sim"/"Não" choices stored "S"/"N": column -> its two buttons, "Sim" first.
    std::map<QString, std::pair<QRadioButton *, QRadioButton *>> m_simNao;
};

} // namespace vx::app::forms
