#pragma once

#include "core/entities/TT_CLI.h"
#include "core/util/QtForward.h"
#include "registers/customers/GravacaoDoCliente.h"

#include <QDialog>
#include <QHash>

namespace vx {
class GuardaDeAlteracoes;
}

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Cadastro de Clientes": one customer on four pages. The checks and the
// writes are GravacaoDoCliente's and CadastroDeCliente's; this class turns
// the controls into a card and back.
class Tf_cadcli final : public QDialog
{
    Q_OBJECT
    // What a screen opening the register through the registry hands over:
    // the customer to show and the company of his record.
    Q_PROPERTY(int cod READ codigoMostrado WRITE mostrarCodigo)
    Q_PROPERTY(int cdemp READ empresaDoCadastro WRITE escolherEmpresa)
public:
    Tf_cadcli(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    // Shows the customer of `cliente`'s code (a new one for code 0 or a code
    // without row) modally; returns the customer as saved, or `cliente`
    // when nothing was saved.
    TT_CLI execute(const TT_CLI &cliente);

    // Loads the customer `codigo` (blank: a new customer).
    // The customer of that code on the card; a failure is told to the user
    // and traced in the daily log under the step's tag.
    // `avisarAusente` false: a code without a row opens a new card unsaid.
    void carregar(const QString &codigo, const char *etapa = "DBEDIT1EXIT", bool avisarAusente = true);

    void DBEdit1Exit();
    void cbTipoCliExit();
    void DBEdit2Exit();
    void DBEdit35Exit();
    // Leaving the document: a new customer already registered with this
    // name and document starts the card again; then the document itself
    // is checked, unless the shop is a gym or VALCADCLI is not "S".
    void edtCPF_CNPJExit();
    // Leaving the state registration (identity document) of a new
    // customer: the customer with both documents opens instead; a blank
    // one becomes "ISENTO"; the same pair in another company is told.
    void edtRG_CCAExit();
    void BitBtn1Click(); // "Novo"
    void BitBtn2Click(); // "Salvar"
    void BitBtn3Click(); // "Excluir"
    void BitBtn4Click(); // "O mesmo" of the delivery page
    void BitBtn6Click(); // "O mesmo" of the billing page
    void sbConsultaCEPClick();
    void DBEdit36Exit(); // delivery postal code
    void DBEdit37Exit(); // billing postal code
    void btnConsultarCNPJClick();
    // F2 in a code field (and the CST button): the lookup of that field's
    // table; a chosen code goes into the field, which takes the focus.
    void ConsultarCodigo(QLineEdit *campo);
    void SpeedButton9Click(); // the CST lookup
    // Leaving a code field: its description beside it, or "Código Inválido!".
    void mostrarDescricao(QLineEdit *campo);
    // The main address's state, city and district, checked on leaving;
    // the city and district codes the save writes come from these.
    // Entering the main state, city or district: the box's list filled
    // from t_uf, t_cid (of the state) or t_bai (of the city).
    void PreencherLista(QLineEdit *campo);
    // The box's text in its list's spelling when the list holds it with
    // other accents, case or blanks.
    void grafiaDaLista(QLineEdit *campo);
    bool DBufExit();
    // The state typed is in t_uf; otherwise "UF não Cadastrada!" and the
    // focus back to the box.
    bool ufCadastrada(QLineEdit *uf);
    bool dbcidExit();
    bool dbbaiExit();
    // The delivery city and district, checked the same way; they never
    // change the customer's own codes.
    bool DBEdit20Exit();
    bool DBEdit19Exit();
    // The CFOP proposed on leaving the delivery state (checked first against
    // t_uf) or the CST.
    bool DBEdit21Exit();
    // "Financeiro": the customer's financial record.
    void BitBtn7Click();
    void edtcstExit();
    // "+" in the main city or district: that register, when the user may.
    void incluirNoCadastro(QLineEdit *campo);

    int codigoMostrado() const;
    void mostrarCodigo(int codigo);
    int empresaDoCadastro() const;
    void escolherEmpresa(int cdemp);

    int codcidcli() const { return m_codcidcli; }
    int codbaicli() const { return m_codbaicli; }

    // The caller prepared the card: the "O mesmo" copies go without asking
    // until a customer is loaded by code.
    bool Tag = false;

    EstadoDaFicha estado() const { return m_estado; }
    const TT_CLI &cliente() const { return m_cliente; }

    // The edits bound to a column, by column.
    QLineEdit *editDe(const QString &coluna) const { return m_edits.value(coluna.toUpper()); }

    QTabWidget *PageControl1 = nullptr;
    QLineEdit *DBEdit1 = nullptr;      // code
    QComboBox *cbTipoCli = nullptr;
    QLineEdit *DBEdit2 = nullptr;      // name
    QLineEdit *DBEdit44 = nullptr;     // trade name
    QLabel *lbDocumento = nullptr;
    QLineEdit *edtCPF_CNPJ = nullptr;
    QLabel *lbInscricao = nullptr;
    QLineEdit *edtRG_CCA = nullptr;
    QLineEdit *DBEdit35 = nullptr;     // postal code
    QLineEdit *DBEdit10 = nullptr;     // phone
    QLineEdit *Edtnasctocli = nullptr;
    QCheckBox *DBCheckBox3 = nullptr;  // active
    QComboBox *cbempcad = nullptr;
    QCheckBox *chkTemDireitoAoDesconto = nullptr;
    QLineEdit *edtPercentualDescBoleto = nullptr;
    QRadioButton *rbAntecipado = nullptr;
    QRadioButton *rbAteovencimento = nullptr;
    QLineEdit *edtFunrural = nullptr;
    QComboBox *cbdia = nullptr;
    QLineEdit *edtFPGTO = nullptr;
    QLineEdit *edtcst = nullptr;
    QPushButton *SpeedButton9 = nullptr; // the CST lookup
    // The lookup buttons beside the code fields: customer code, CFOP, price
    // table, bearer, block, salesperson, agreement, payment condition.
    QPushButton *SpeedButton1 = nullptr; // CFOP
    QPushButton *SpeedButton2 = nullptr; // price table
    QPushButton *SpeedButton3 = nullptr; // bearer
    QPushButton *SpeedButton4 = nullptr; // block
    QPushButton *SpeedButton5 = nullptr; // customer code
    QPushButton *SpeedButton6 = nullptr; // salesperson
    QPushButton *SpeedButton7 = nullptr; // agreement
    QPushButton *SpeedButton8 = nullptr; // payment condition
    QLabel *DBText1 = nullptr;            // "Alt.": the date of the last change
    QCheckBox *chkSuframa_Ativa = nullptr;
    QComboBox *cb_OrgaoGov = nullptr;
    QComboBox *cbTipoOPGov = nullptr;
    QLineEdit *edtPercRedGov = nullptr;
    QComboBox *DBComboBox1 = nullptr;     // "Grupo de Clientes:"
    QLabel *StaticText2 = nullptr;       // price table
    QLabel *StaticText3 = nullptr;       // bearer
    QLabel *StaticText4 = nullptr;       // block
    QLabel *StaticText5 = nullptr;       // salesperson
    QLabel *stDeFPGTO = nullptr;         // payment condition
    QCheckBox *DBCheckBox4 = nullptr;  // exclusive
    QCheckBox *DBCheckBox5 = nullptr;  // wholesale
    QCheckBox *chkVenderPrecoCusto = nullptr;
    QCheckBox *chkBoxCredICMS = nullptr;
    QPushButton *sbConsultaCEP = nullptr;
    QPushButton *btnConsultarCNPJ = nullptr;
    QCheckBox *ChkCepEnt = nullptr;
    QCheckBox *ChkCepCob = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QPushButton *BitBtn5 = nullptr;
    QPushButton *BitBtn7 = nullptr; // "Financeiro"
    QLabel *lbSituacao = nullptr;   // "Cliente 12 gravado às 10:30:00." after a save
    QPushButton *BitBtn6 = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void reject() override;

private:
    GuardaDeAlteracoes *m_alteracoes = nullptr;
    void carregarSemRastro(const QString &codigo, bool avisarAusente);
    // The form shown again ("Novo", after "Excluir"): the companies read
    // again, the first chosen, then the customer `codigo` or a new card.
    void mostrarDeNovo(const QString &codigo = {});
    QLineEdit *editar(QWidget *pagina, const char *nome, const char *coluna, bool maiusculas = true);
    void mostrarNovo();
    void mostrar(const TT_CLI &c);
    // "Antecipado" for "A", "Até o vencimento" for "V", neither otherwise.
    void marcarDescontoAutorizado(const QString &autorizado);
    static void selecionarEntrada(QComboBox *caixa, const QString &guardado);
    void recolher();
    void aplicarDireitos();
    void aplicarDireitoDeCredito();
    void aplicarDireitosDoNome();
    // The numeric edits hold numbers; the first that does not is told and
    // focused.
    bool numerosDigitadosValidos();
    void mudou();
    bool validarFlag() const;
    void focar(const QString &coluna);
    int cidade(const QString &nome, const QString &uf) const;
    void voltarPara(QWidget *campo);
    void enderecoDoCep(const char *cep, const char *const campos[4], bool principal);
    void codigosDoEndereco(int codcid, const QString &bairro);

    shell::IContextoDoMenu &m_contexto;
    QHash<QString, QLineEdit *> m_edits;
    // The controls Enter moves on from.
    QList<QWidget *> m_comEnter;
    TT_CLI m_cliente;
    TT_CLI m_devolvido;
    EstadoDaFicha m_estado = EstadoDaFicha::Insercao;
    bool m_validar = false;
    bool m_mostrando = false;
    Currency m_percentualCarregado;
    int m_codcidcli = 0;
    int m_codbaicli = 0;
    int m_codcident = 0;
    bool m_voltando = false; // the delivery city, for its districts only
    // The read of a load under way, for the trace of its failure.
    const char *m_etapaDaCarga = nullptr;
};

} // namespace vx::registers
