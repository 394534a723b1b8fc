#pragma once

#include "core/util/QtForward.h"
#include "finance/receivables/ResumoDeCobranca.h"

#include <QDialog>

#include <functional>

namespace vx::report {
struct Document;
}

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Consulta Resumida de Cobrança": the customers with open titles in a
// period, one customer's titles with what each owes at its base date, his
// settlements, the marks for the group actions (rates, costs, base date),
// and the statement, letters and customer list printed from them.
class Tf_ConsResuCobranca final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_ConsResuCobranca(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_ConsResuCobranca() override;

    QLineEdit *Edit1, *ini, *fin, *Edit2;
    QLabel *lbCliente, *lbEmpresa;
    QPushButton *SpeedButton1, *SpeedButton5, *BitBtn1;
    QComboBox *cbban;
    QTabWidget *PageControl1;
    QWidget *tabResumo, *tabDetalhes;

    QTableWidget *DBGrid1;
    QLabel *lbNClientes, *lbQtdeTitulos, *lbTotalPrincipal, *lbEmail;
    QComboBox *cbcid, *cbempcad;
    QRadioButton *rbCliente, *rbCidadeBairro, *rbTotal;
    QCheckBox *chkFantasia, *chkEntregues;
    QPushButton *btLigacoes, *btRemover, *BitBtn7, *BitBtn9, *btFechar;

    QLabel *lbCodigo, *lbNome, *lbFone;
    QTableWidget *DBGrid2, *DBGrid3;
    QLabel *lbPrincipal, *lbJuros, *lbMultas, *lbPorConta, *lbSaldo, *lbPagamentos;
    QPushButton *SpeedButton2, *btAltCustas, *BitBtn6, *BitBtn4, *BitBtn11, *BitBtn5, *btBaixar, *btLigacoes2,
        *btFechar2;

    QGroupBox *pnlDataBase;
    QTableWidget *sgDadosTitulos;
    QDateEdit *data;
    QCheckBox *cbAplicar;
    QPushButton *BitBtn8, *BitBtn10;

    void BitBtn1Click();      // "Ok": the consultation
    void MostrarDetalhes();   // the current customer's titles and settlements
    void Marcar(int linha);   // Space or a double click on a title
    bool ColetarTitulosMarcados();
    void AlterarJuros();      // "%"
    void AlterarCustas();
    void AbrirDataBase();     // "Data Base"
    void GravarDataBaseClick();  // "+" of the panel
    void ImprimirExtrato();   // "Imprimir" of the details
    void ImprimirCobranca();  // "Imprimir Cobrança"
    void EnviarPorEmail();    // "eMail"
    void ImprimirLista();     // "Imprimir" of the summary
    void CobrarTudo();
    void RemoverCliente();    // "-"
    void Baixar();
    void AbrirCadastro();
    void AbrirLigacoes();

    const QList<ClienteEmCobranca> &Clientes() const { return m_clientes; }
    const QList<TituloEmCobranca> &Titulos() const { return m_titulos; }
    const MarcasDeTitulos &Marcas() const { return m_marcas; }
    // Where "eMail" wrote the last letter.
    QString UltimaCartaPorEmail() const { return m_cartaPorEmail; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    FiltroDaCobranca filtro() const;
    void mostrarResumo();
    void mostrarTotaisDoResumo();
    void mostrarTitulos();
    void mostrarLinhaDoTitulo(int linha);
    void mostrarTotaisDosTitulos();
    void clienteAtualMudou();
    void celulaDoTituloMudou(int linha, int coluna);
    void bloqueioEscolhido(int linha, int codbloq);
    void encherCidades();
    // The name of the customer (Edit1) or company (Edit2) typed; `vazio` when none is typed.
    void atualizarRotulo(QLineEdit *caixa, QLabel *rotulo, const QString &vazio);
    int clienteAtual() const;
    // Closes the base-date panel when its titles are not all on the detail tab.
    void manterMarcasDosTitulos();
    void descartarDataBaseDeOutros();
    ClienteEmCobranca clienteDasLinhas() const;
    bool abrirPdf(const std::function<report::Document()> &montar);
    void abrirDialogoDosTitulos(const QString &classe);

    shell::IContextoDoMenu &m_contexto;
    QList<ClienteEmCobranca> m_clientes;
    QList<TituloEmCobranca> m_titulos;
    QList<BaixaDoCliente> m_baixas;
    QList<TituloEmCobranca> m_titulosDaDataBase;
    int m_proximaDataBase = 0;
    MarcasDeTitulos m_marcas;
    FiltroDaCobranca m_filtro;
    // The period typed for the customers listed, which their list names.
    QString m_iniConsultado, m_finConsultado;
    QString m_cartaPorEmail;
    // The customer list's row switch: the next row printed is silver.
    bool m_zebrado = false;
    bool m_mostrando = false;
};

} // namespace vx::finance::forms
