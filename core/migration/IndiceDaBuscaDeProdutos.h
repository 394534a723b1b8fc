#pragma once

#include "core/db/Dialect.h"

#include <QStringList>

namespace vx {

class Session;

// The "contains" index of the product search over description, maker,
// supplier's invoice code and barcode, written for the engine and safe to
// run again at every login: on SQLite an FTS5 table of trigrams
// (TrigramasDosProdutos) described below; on PostgreSQL GIN trigram indexes of pg_trgm on the
// four columns and on the product's notes, left out (the search still
// answers, by scanning) when the extension cannot be installed, and the
// narrow table t_itens_busca described below.
QStringList CriarBuscaDeProdutos(const Dialect &dialect);

// The search's table: on SQLite the FTS5 table; on PostgreSQL one row per
// product (cditem, deitem, ativosn, busca) that a trigger on t_itens keeps
// and that is filled from t_itens whenever the trigger is missing. "busca"
// holds the four columns, each lowered by the database's own lower() (so
// that LIKE on it answers as ILIKE on the columns) and each preceded by
// SeparadorDaBuscaDeProdutos. A search tests that one column, through its
// own trigram index or its index in description order that holds it, and
// reads a few narrow rows instead of the products' own.
inline constexpr const char *TabelaDaBuscaDeProdutos = "t_itens_busca";

// SQLite's FTS5 table of the four columns and the product's notes (obsitem,
// which the order screen's search with a leading blank tests). Its rowid is
// the product's place (PosicoesDosProdutos: cditem, pos), and the places below
// PrimeiraPosicaoForaDeOrdem are in description order (deitem, cditem): the
// fill gives them in that order PassoDasPosicoes apart, a product written or
// renamed afterwards takes the middle of the gap where it sorts, and one that
// finds no gap left takes a place past them. The first matches in
// description order are then the first matches by rowid among the ordered
// places, which FTS5 hands over in that order and stops early, merged with
// the matches of the places past them.
inline constexpr const char *TrigramasDosProdutos = "t_itens_trgm";
inline constexpr const char *PosicoesDosProdutos = "t_itens_pos";
// SQLite's trigger that places a new product; while it is missing, the
// table and its places are filled from t_itens at login.
inline constexpr const char *GatilhoDeInclusao = "tg_itens_trgm_inc";
inline constexpr qint64 PrimeiraPosicaoForaDeOrdem = qint64(1) << 60;
inline constexpr qint64 PassoDasPosicoes = qint64(1) << 20;

// The codes of the products whose columns hold a phrase of
// FraseDaBuscaPorTrigramas (the bound value written as "frase"), on SQLite.
QString CodigosPelosTrigramasDosProdutos(const QString &frase = QStringLiteral("?"));

// Drops SQLite's trigram table and its places, so that the next
// CriarBuscaDeProdutos fills them again in the present description order.
QStringList DesfazerTrigramasDosProdutos();

// On SQLite, whether so many products have taken places past the ordered
// ones (at least MinimoForaDeOrdem and more than a quarter of all) that the trigram table is to be filled again at login.
// The results are the same either way; the matches past the ordered places
// are sorted at each search. Filling again costs about the catalogue's size,
// once per quarter of it changed.
inline constexpr qint64 MinimoForaDeOrdem = 100;
bool OrdemDaBuscaDeProdutosGasta(Session &session);

// On SQLite, whether the trigram table is to be filled again at login
// (DesfazerTrigramasDosProdutos, then CriarBuscaDeProdutos): its order is
// spent, or it was made with other columns than the present ones.
bool TrigramasDosProdutosARefazer(Session &session);
// Its half of the columns, of the trigram table's columns as read (in their
// order, lower case; none when the table is missing).
bool ColunasDosTrigramasARefazer(const QStringList &existentes);

// chr(1): no typed text holds it, and pg_trgm takes it for a word's edge.
inline constexpr char16_t SeparadorDaBuscaDeProdutos = u'\x01';

} // namespace vx
