// ENGINE_TYPE_NAME (engine/Node.h): the one-line type name of a node class, as tree dumps and PATH
// steps read it.
#include <gtest/gtest.h>

#include "engine/Scene.h"

namespace {

class Board : public engine::Layer {
public:
    ENGINE_TYPE_NAME(Board, engine::Layer);
};

class ScoreBoard : public Board {
public:
    ENGINE_TYPE_NAME(ScoreBoard, Board);
};

TEST(TypeName, AClassIsNamedByItselfAndMatchesEveryBaseUpToTheNode) {
    const ScoreBoard node;
    const engine::Node& asNode = node;
    EXPECT_EQ(asNode.typeName(), "ScoreBoard");
    for (const char* name : {"ScoreBoard", "Board", "Layer", "Node"})
        EXPECT_TRUE(asNode.isType(name)) << name;
    for (const char* name : {"Scene", "Menu", "Score", "scoreboard", ""})
        EXPECT_FALSE(asNode.isType(name)) << name;
    EXPECT_EQ(Board().typeName(), "Board");
    EXPECT_FALSE(Board().isType("ScoreBoard"));
}

}  // namespace
